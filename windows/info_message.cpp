// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "info_message.h"

#include "windows/screens.h"

#include <QMessageBox>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace quorava {

namespace {

std::function<void(const QString &)> g_sinkForTesting;

// `place` moved as little as needed to lie whole inside `area`.
QRect keptInside(QRect place, QRect area)
{
    place.moveLeft(std::clamp(place.left(), area.left(),
                              std::max(area.left(), area.right() - place.width() + 1)));
    place.moveTop(std::clamp(place.top(), area.top(),
                             std::max(area.top(), area.bottom() - place.height() + 1)));
    return place;
}

// A message box that appears centred over a window without being owned by it: with a
// projector beside the laptop it shows where the teacher is looking, not under the pointer.
class InformationBox final : public QMessageBox {
public:
    explicit InformationBox(const QWidget *over) : m_over(over) {}

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event); // the box takes its final size here
        if (!m_over)
            return;
        QRect place(QPoint(), frameGeometry().size());
        place.moveCenter(m_over->frameGeometry().center());
        if (const QScreen *screen = screenHolding(m_over))
            place = keptInside(place, screen->availableGeometry());
        move(place.topLeft());
    }

private:
    QPointer<const QWidget> m_over;
};

} // namespace

void setInformationSinkForTesting(std::function<void(const QString &)> sink)
{
    g_sinkForTesting = std::move(sink);
}

std::unique_ptr<QMessageBox> createInformationBox(const QString &text, const QWidget *over)
{
    auto box = std::make_unique<InformationBox>(over);
    box->setWindowTitle(u"信息："_s);
    box->setTextFormat(Qt::PlainText); // file names may hold anything
    box->setText(text);
    box->setIcon(QMessageBox::NoIcon);
    box->setStandardButtons(QMessageBox::Ok);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

void showInformation(const QString &text, const QWidget *over)
{
    if (g_sinkForTesting) {
        g_sinkForTesting(text);
        return;
    }
    createInformationBox(text, over)->exec();
}

} // namespace quorava
