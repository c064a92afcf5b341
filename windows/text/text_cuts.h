// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

namespace quorava {

// A stretch of a text, in UTF-16 code units.
struct TextSpan {
    qsizetype start = 0;
    qsizetype length = 0;

    qsizetype end() const { return start + length; }
    QStringView of(QStringView text) const { return text.sliced(start, length); }
    bool operator==(const TextSpan &) const = default;
};

// Where a long text may be cut without splitting a character: between grapheme clusters
// (a letter with its marks, a surrogate pair, an emoji sequence joined by zero-width joiners,
// a flag). A name can be a million characters long, so boundaries are only ever looked for
// in a bounded stretch of it, with a little of the text on either side as context.
namespace text_cuts {

// Beyond this, a stretch is cut between code points even inside a cluster (a letter with
// thousands of marks): nobody reads such a cluster, and looking further would not be bounded.
inline constexpr qsizetype kMaxReach = 8192;

// The cluster boundaries of `text` from `from` to `to`, both included where they are
// boundaries (the text's start and end always are), in increasing order.
QList<qsizetype> clusterBoundaries(QStringView text, qsizetype from, qsizetype to);

// The first `clusters` grapheme clusters of `text`, or all of it when it has no more.
TextSpan leadingClusters(QStringView text, qsizetype clusters);

// `clustersEachSide` grapheme clusters on either side of the cluster boundary nearest the
// middle of `text` (fewer where the text ends first).
TextSpan middleClusters(QStringView text, qsizetype clustersEachSide);

// `text` itself when it has at most `clusters` grapheme clusters; otherwise its first
// `clusters` clusters followed by "…", which says that the text goes on.
QString leadingText(QStringView text, qsizetype clusters);

// Texts up to this many code units are always laid out whole: that is cheap, and their
// look stays exactly as it always was.
inline constexpr qsizetype kWholeTextLimit = 256;

// What a single centred line `width` wide can show of `text`, which is cut off at both
// edges when it is wider: the whole text when it is short (kWholeTextLimit); otherwise the
// clusters around its middle, as few as `advance` (the width of a piece of text as drawn)
// says reach `width`, starting from a guess of a cluster's width (a guess too large costs
// another measurement or two, one too small lays out more than needed). Drawn centred, they
// show the text around its middle character as the whole text centred on that character
// would; only they need laying out.
TextSpan visibleMiddle(QStringView text, qreal width, qreal clusterWidthGuess,
                       const std::function<qreal(QStringView)> &advance);

// What a line `width` wide that is cut off at its end can show of `text`: its first
// clusters, as few as `advance` says reach `width`, starting from a guess of a cluster's
// width; the whole text when that is as short.
TextSpan visibleStart(QStringView text, qreal width, qreal clusterWidthGuess,
                      const std::function<qreal(QStringView)> &advance);

} // namespace text_cuts

// Whether `text` has a character that fonts may draw as a colour picture (an emoji, a
// pictograph, a symbol with the emoji variation selector) rather than in the pen's colour.
// Some that are always drawn in the pen's colour count too (arrows, punctuation from U+2000).
bool mayHaveColourGlyphs(QStringView text);

// How much of a name assistive technology is told: a screen reader reads any real name whole
// (a Chinese name has 2 to 4 characters, a Uyghur or European full name seldom 60), and
// gives up on a runaway line after some 20 seconds of speech instead of hours.
inline constexpr qsizetype kAnnouncedNameClusters = 100;

// `name` as assistive technology is told it: whole, or its first kAnnouncedNameClusters
// clusters and "…".
QString announcedName(QStringView name);

} // namespace quorava
