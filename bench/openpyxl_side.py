#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

"""The other side of bench_tables: writes its workbooks with openpyxl, and times openpyxl
reading one column of a workbook.

    openpyxl_side.py write PATH ROWS      a sheet of ROWS students: 序号, 学号, 姓名, 性别, 电话
    openpyxl_side.py read PATH COLUMN REPS
                                          prints the times (ms) of REPS reads of COLUMN (from 1)
                                          with load_workbook(read_only=True) and
                                          iter_rows(values_only=True), and the cells read
"""

import random
import sys
import time

SURNAMES = "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董"
GIVEN = "伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平刚桂英华玉兰萍红建文辉力婷鹏晨宇浩然欣怡子涵梓轩"
HEADER = ["序号", "学号", "姓名", "性别", "电话"]


def students(rows):
    """The rows of a class list of ROWS students, the same for every run."""
    rng = random.Random(20260301)
    for i in range(1, rows + 1):
        name = rng.choice(SURNAMES) + rng.choice(GIVEN) + rng.choice(GIVEN)
        yield [i, 2026000000 + i, name, rng.choice("男女"), f"138{rng.randrange(10**8):08d}"]


# openpyxl is imported where it is used: xlwt_side.py takes its students from here without it.
def write(path, rows):
    import openpyxl

    wb = openpyxl.Workbook(write_only=True)
    ws = wb.create_sheet("名单")
    ws.append(HEADER)
    for student in students(rows):
        ws.append(student)
    wb.save(path)


def read(path, column, reps):
    import openpyxl

    times = []
    cells = 0
    for _ in range(reps):
        start = time.perf_counter()
        wb = openpyxl.load_workbook(path, read_only=True)
        ws = wb.active
        cells = 0
        for (value,) in ws.iter_rows(min_col=column, max_col=column, values_only=True):
            if value is not None:
                cells += 1
        wb.close()
        times.append((time.perf_counter() - start) * 1000)
    print(" ".join(f"{t:.2f}" for t in times), cells)


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2], int(sys.argv[3]))
    else:
        read(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
