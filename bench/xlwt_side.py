#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

"""The other side of bench_xls_reader: writes a class list as an Excel 97 workbook (.xls) with
xlwt, the same students as openpyxl_side.py writes.

    xlwt_side.py write PATH ROWS      a sheet of ROWS students: 序号, 学号, 姓名, 性别, 电话
"""

import sys

import xlwt

from openpyxl_side import HEADER, students


def write(path, rows):
    wb = xlwt.Workbook(encoding="utf-8")
    ws = wb.add_sheet("名单")
    for column, title in enumerate(HEADER):
        ws.write(0, column, title)
    for row, student in enumerate(students(rows), start=1):
        for column, value in enumerate(student):
            ws.write(row, column, value)
    wb.save(path)


if __name__ == "__main__":
    write(sys.argv[2], int(sys.argv[3]))
