// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "open_file_dialog.h"

#include "windows/system_file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace quorava {

namespace {
OpenFileDialog::Answerer g_answererForTesting;
} // namespace

void OpenFileDialog::setAnswererForTesting(Answerer answerer)
{
    g_answererForTesting = std::move(answerer);
}

bool OpenFileDialog::run(QWidget *parent)
{
    const std::optional<QString> chosen =
        g_answererForTesting ? g_answererForTesting(*this) : ask(parent);
    if (!chosen)
        return false;
    m_fileName = QFileInfo(*chosen).absoluteFilePath();
    return true;
}

std::optional<QString> OpenFileDialog::ask(QWidget *parent) const
{
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog, !useSystemFileDialog());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // One entry, labelled "*.txt", listing every file: spreadsheets, documents and CSV too.
    dialog.setNameFilter(u"*.txt (*)"_s);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setDefaultSuffix(u"txt"_s);
    dialog.setDirectory(m_initialDirectory);
    // Open where the last list came from, with that file selected.
    if (!m_fileName.isEmpty() && QFileInfo::exists(m_fileName))
        dialog.selectFile(m_fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace quorava
