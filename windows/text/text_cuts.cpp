// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "text_cuts.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace quorava {

namespace text_cuts {

namespace {

// Text looked at beyond either end of a stretch. Whether a position is a cluster boundary
// depends on the characters right next to it; only a cluster longer than this (a letter
// with hundreds of marks) could be misjudged.
constexpr qsizetype kContext = 256;

// The middle clusters are taken wider up to this many on either side: some 2,000 clusters
// cover any screen unless the text is made of characters that take no room.
constexpr qsizetype kMaxClustersEachSide = 1024;

// A regional indicator (half of a flag) starts at `at`: U+1F1E6 to U+1F1FF.
bool regionalIndicatorAt(QStringView text, qsizetype at)
{
    return at >= 0 && at + 1 < text.size() && text[at].unicode() == 0xD83C &&
           text[at + 1].unicode() >= 0xDDE6 && text[at + 1].unicode() <= 0xDDFF;
}

// Flags pair up the regional indicators of a run from its start, however long the run is:
// how many of them come before `at`, when `at` is inside such a run.
qsizetype regionalIndicatorsBefore(QStringView text, qsizetype at)
{
    if (!regionalIndicatorAt(text, at))
        return 0;
    qsizetype count = 0;
    for (at -= 2; regionalIndicatorAt(text, at); at -= 2)
        ++count;
    return count;
}

// `at`, moved back off the second half of a surrogate pair.
qsizetype codePointStart(QStringView text, qsizetype at)
{
    if (at > 0 && at < text.size() && text[at].isLowSurrogate() && text[at - 1].isHighSurrogate())
        return at - 1;
    return at;
}

// Flags are pairs of regional indicators counted from the start of their run. Qt's finder
// can pair them wrongly after an emoji (it takes "👧🇻🇳🇻🇳" as 👧, 🇻, 🇳🇻, 🇳), so inside a
// run the boundaries are set here: every second indicator from the run's start.
void pairRegionalIndicators(QStringView text, qsizetype from, qsizetype to,
                            QList<qsizetype> &boundaries)
{
    boundaries.removeIf([text](qsizetype at) {
        return regionalIndicatorAt(text, at) && regionalIndicatorAt(text, at - 2);
    });
    bool added = false;
    for (qsizetype at = from; at < to;) {
        if (!regionalIndicatorAt(text, at)) {
            ++at;
            continue;
        }
        const qsizetype runStart = at - 2 * regionalIndicatorsBefore(text, at);
        qsizetype runEnd = at;
        while (runEnd <= to && regionalIndicatorAt(text, runEnd))
            runEnd += 2;
        for (qsizetype pair = runStart + 4; pair < runEnd && pair <= to; pair += 4) {
            if (pair >= from) {
                boundaries.append(pair);
                added = true;
            }
        }
        at = runEnd;
    }
    if (added)
        std::sort(boundaries.begin(), boundaries.end());
}

} // namespace

QList<qsizetype> clusterBoundaries(QStringView text, qsizetype from, qsizetype to)
{
    const qsizetype size = text.size();
    from = std::clamp<qsizetype>(from, 0, size);
    to = std::clamp<qsizetype>(to, from, size);
    qsizetype contextFrom = codePointStart(text, std::max<qsizetype>(0, from - kContext));
    contextFrom -= 2 * (regionalIndicatorsBefore(text, contextFrom) % 2);
    qsizetype contextTo = std::min(size, to + kContext);
    if (contextTo < size && codePointStart(text, contextTo) != contextTo)
        ++contextTo;

    QList<qsizetype> boundaries;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme,
                               text.sliced(contextFrom, contextTo - contextFrom));
    for (qsizetype at = 0; at >= 0; at = finder.toNextBoundary()) {
        const qsizetype position = contextFrom + at;
        if (position > to)
            break;
        // The ends of the context are boundaries only where the text ends there.
        if (position < from || (position == contextFrom && contextFrom > 0) ||
            (position == contextTo && contextTo < size))
            continue;
        boundaries.append(position);
    }
    pairRegionalIndicators(text, from, to, boundaries);
    return boundaries;
}

TextSpan leadingClusters(QStringView text, qsizetype clusters)
{
    const qsizetype size = text.size();
    if (clusters <= 0)
        return {};
    if (size <= clusters) // a cluster is at least one code unit
        return {0, size};
    const qsizetype maxReach = std::max(kMaxReach, 2 * clusters + 64);
    for (qsizetype reach = 2 * clusters + 64;; reach = std::min(2 * reach, maxReach)) {
        const qsizetype to = std::min(size, reach);
        const QList<qsizetype> boundaries = clusterBoundaries(text, 0, to);
        if (boundaries.size() > clusters)
            return {0, boundaries[clusters]};
        if (to == size)
            return {0, size};
        if (reach >= maxReach)
            return {0, boundaries.size() > 1 ? boundaries.back() : codePointStart(text, to)};
    }
}

TextSpan middleClusters(QStringView text, qsizetype clustersEachSide)
{
    const qsizetype size = text.size();
    const qsizetype middle = size / 2;
    clustersEachSide = std::max<qsizetype>(0, clustersEachSide);
    const qsizetype firstReach = 2 * clustersEachSide + 64;
    const qsizetype maxReach = std::max(kMaxReach, firstReach);
    for (qsizetype reach = firstReach;; reach = std::min(2 * reach, maxReach)) {
        const qsizetype from = std::max<qsizetype>(0, middle - reach);
        const qsizetype to = std::min(size, middle + reach);
        const QList<qsizetype> boundaries = clusterBoundaries(text, from, to);
        if (boundaries.size() < 2) {
            // One cluster fills the whole stretch: past the limit it is cut by code points.
            if (reach < maxReach)
                continue;
            const qsizetype start = codePointStart(text, from);
            return {start, codePointStart(text, to) - start};
        }
        // The boundary nearest the middle, the earlier one of two as near.
        qsizetype centre =
            std::lower_bound(boundaries.begin(), boundaries.end(), middle) - boundaries.begin();
        if (centre == boundaries.size() ||
            (centre > 0 && middle - boundaries[centre - 1] <= boundaries[centre] - middle))
            --centre;
        const qsizetype first = centre - clustersEachSide;
        const qsizetype last = centre + clustersEachSide;
        const bool enoughBefore = first >= 0 || from == 0;
        const bool enoughAfter = last < boundaries.size() || to == size;
        if ((enoughBefore && enoughAfter) || reach >= maxReach) {
            const qsizetype start = boundaries[std::max<qsizetype>(0, first)];
            const qsizetype end = boundaries[std::min(boundaries.size() - 1, last)];
            return {start, end - start};
        }
    }
}

QString leadingText(QStringView text, qsizetype clusters)
{
    const TextSpan lead = leadingClusters(text, clusters);
    if (lead.length == text.size())
        return text.toString();
    return lead.of(text).toString() + QChar(0x2026); // …
}

TextSpan visibleMiddle(QStringView text, qreal width, qreal clusterWidthGuess,
                       const std::function<qreal(QStringView)> &advance)
{
    const qsizetype size = text.size();
    if (size <= kWholeTextLimit)
        return {0, size};
    // Every cluster laid out costs time when drawn, even out of sight: take as few as reach
    // the width, starting from a guess and widening in proportion to what is still missing.
    qsizetype eachSide = qsizetype(std::ceil(width / std::max<qreal>(1, 2 * clusterWidthGuess)));
    eachSide = std::clamp<qsizetype>(eachSide, 1, kMaxClustersEachSide);
    for (;;) {
        const TextSpan middle = middleClusters(text, eachSide);
        if (middle.length == size || eachSide >= kMaxClustersEachSide)
            return middle;
        const qreal reached = advance(middle.of(text));
        if (reached >= width)
            return middle;
        const qreal wanted = std::ceil(qreal(eachSide) * 1.1 * width / std::max<qreal>(1, reached));
        eachSide = std::min(kMaxClustersEachSide,
                            std::max(eachSide + 1, qsizetype(std::min<qreal>(wanted, 1e9))));
    }
}

TextSpan visibleStart(QStringView text, qreal width, qreal clusterWidthGuess,
                      const std::function<qreal(QStringView)> &advance)
{
    const qsizetype size = text.size();
    qsizetype clusters = qsizetype(std::ceil(width / std::max<qreal>(1, clusterWidthGuess))) + 1;
    clusters = std::clamp<qsizetype>(clusters, 1, 2 * kMaxClustersEachSide);
    for (;;) {
        const TextSpan lead = leadingClusters(text, clusters);
        if (lead.length == size || clusters >= 2 * kMaxClustersEachSide)
            return lead;
        const qreal reached = advance(lead.of(text));
        if (reached >= width)
            return lead;
        const qreal wanted = std::ceil(qreal(clusters) * 1.1 * width / std::max<qreal>(1, reached));
        clusters = std::min(2 * kMaxClustersEachSide,
                            std::max(clusters + 1, qsizetype(std::min<qreal>(wanted, 1e9))));
    }
}

} // namespace text_cuts

bool mayHaveColourGlyphs(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (c == 0xA9 || c == 0xAE || (c >= 0x2000 && c <= 0x2BFF) || c == 0x3030 || c == 0x303D ||
            c == 0x3297 || c == 0x3299 || c == 0xFE0F || (c >= 0x1F000 && c <= 0x1FAFF))
            return true;
    }
    return false;
}

QString announcedName(QStringView name)
{
    return text_cuts::leadingText(name, kAnnouncedNameClusters);
}

} // namespace quorava
