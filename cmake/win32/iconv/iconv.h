/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 Quorava developers */

/* The part of iconv that FreeXL uses, for the Windows build, over Windows' own code-page
 * functions: from a code page ("CP936", "CP1252", "ASCII", "MacRoman") or from "UTF-16LE", to
 * "UTF-8". MinGW has no iconv, and Windows has every code page an .xls file may name. */
#ifndef QUORAVA_WIN32_ICONV_H
#define QUORAVA_WIN32_ICONV_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void *iconv_t;

/* (iconv_t) -1 with errno EINVAL for a conversion not offered. */
iconv_t iconv_open(const char *tocode, const char *fromcode);
/* Converts all of the input at once (the conversions are stateless). (size_t) -1 with errno
 * EILSEQ for input that the code page does not hold, E2BIG when the output has no room for
 * all of it, EINVAL for UTF-16 cut in the middle of a unit; nothing is consumed then. */
size_t iconv(iconv_t cd, char **inbuf, size_t *inbytesleft, char **outbuf, size_t *outbytesleft);
int iconv_close(iconv_t cd);

#ifdef __cplusplus
}
#endif

#endif
