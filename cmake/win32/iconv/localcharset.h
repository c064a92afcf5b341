/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 Quorava developers */

/* What FreeXL includes beside iconv on Windows: the name of the system's code page. */
#ifndef QUORAVA_WIN32_LOCALCHARSET_H
#define QUORAVA_WIN32_LOCALCHARSET_H

#ifdef __cplusplus
extern "C" {
#endif

/* "CP" and the ANSI code page's number, as iconv_open() takes it ("CP936"). */
const char *locale_charset(void);

#ifdef __cplusplus
}
#endif

#endif
