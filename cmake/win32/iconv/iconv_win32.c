/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 Quorava developers */

#include "iconv.h"

#include "localcharset.h"

#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

enum { kUtf16LittleEndian = 1200 };

struct converter {
    UINT code_page;
};

static UINT code_page_of(const char *name)
{
    if (_stricmp(name, "UTF-16LE") == 0)
        return kUtf16LittleEndian;
    if (_stricmp(name, "ASCII") == 0)
        return 20127;
    if (_stricmp(name, "MacRoman") == 0)
        return 10000;
    if (_strnicmp(name, "CP", 2) == 0) {
        char *end = NULL;
        const unsigned long number = strtoul(name + 2, &end, 10);
        if (end != name + 2 && *end == '\0' && number > 0 && number < 65536)
            return (UINT)number;
    }
    return 0;
}

iconv_t iconv_open(const char *tocode, const char *fromcode)
{
    const UINT code_page = code_page_of(fromcode);
    if (_stricmp(tocode, "UTF-8") != 0 || code_page == 0 ||
        (code_page != kUtf16LittleEndian && !IsValidCodePage(code_page))) {
        errno = EINVAL;
        return (iconv_t)-1;
    }
    struct converter *converter = malloc(sizeof *converter);
    if (!converter) {
        errno = ENOMEM;
        return (iconv_t)-1;
    }
    converter->code_page = code_page;
    return converter;
}

static size_t fail(int error)
{
    errno = error;
    return (size_t)-1;
}

size_t iconv(iconv_t cd, char **inbuf, size_t *inbytesleft, char **outbuf, size_t *outbytesleft)
{
    const struct converter *converter = cd;
    if (!inbuf || !*inbuf || *inbytesleft == 0)
        return 0; /* nothing to convert, no state to reset */
    if (*inbytesleft > INT_MAX / 2 || *outbytesleft > INT_MAX)
        return fail(E2BIG);
    const int in_bytes = (int)*inbytesleft;

    /* First to UTF-16, then to UTF-8; invalid input fails, as glibc's iconv does. */
    wchar_t *wide = NULL;
    int wide_units = 0;
    if (converter->code_page == kUtf16LittleEndian) {
        if (in_bytes % 2 != 0)
            return fail(EINVAL);
        wide_units = in_bytes / 2;
        wide = malloc((size_t)wide_units * sizeof *wide);
        if (!wide)
            return fail(ENOMEM);
        memcpy(wide, *inbuf, (size_t)in_bytes); /* may be unaligned in the input */
    } else {
        wide_units =
            MultiByteToWideChar(converter->code_page, MB_ERR_INVALID_CHARS, *inbuf, in_bytes,
                                NULL, 0);
        if (wide_units == 0)
            return fail(EILSEQ);
        wide = malloc((size_t)wide_units * sizeof *wide);
        if (!wide)
            return fail(ENOMEM);
        MultiByteToWideChar(converter->code_page, MB_ERR_INVALID_CHARS, *inbuf, in_bytes, wide,
                            wide_units);
    }
    const int out_bytes =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, wide_units, NULL, 0, NULL, NULL);
    if (out_bytes == 0) {
        free(wide);
        return fail(EILSEQ); /* a lone surrogate */
    }
    if ((size_t)out_bytes > *outbytesleft) {
        free(wide);
        return fail(E2BIG);
    }
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, wide_units, *outbuf, out_bytes, NULL,
                        NULL);
    free(wide);
    *inbuf += in_bytes;
    *inbytesleft = 0;
    *outbuf += out_bytes;
    *outbytesleft -= (size_t)out_bytes;
    return 0;
}

int iconv_close(iconv_t cd)
{
    free(cd);
    return 0;
}

const char *locale_charset(void)
{
    static char name[16];
    snprintf(name, sizeof name, "CP%u", GetACP());
    return name;
}
