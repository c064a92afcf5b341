// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "qt_chinese_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;

namespace quorava {

bool installQtChineseTexts(QCoreApplication &application)
{
    // Dates, sizes and file types in the file dialog follow the default locale.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto *translator = new QTranslator(&application);
    // Carried inside the program where there is no folder of translations to rely on (a
    // portable copy on Windows); otherwise the system's, which follow Qt's updates.
    if (!translator->load(u"qtbase_zh_CN"_s, u":/i18n"_s) &&
        !translator->load(u"qtbase_zh_CN"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace quorava
