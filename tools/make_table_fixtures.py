#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

"""Writes the class lists that the table tests read, with the office software teachers' files
come from: openpyxl (.xlsx as Excel-compatible writers save it), python-docx (.docx), and
LibreOffice through UNO (.xls, .ods, its own .xlsx, a GBK CSV, and password-protected files).

    /usr/bin/python3 tools/make_table_fixtures.py [OUT-DIR]

OUT-DIR defaults to tests/fixtures/tables. Needs python3-openpyxl, python3-docx,
python3-uno, libreoffice-calc-nogui / libreoffice-writer-nogui, zip and
python3-msoffcrypto-tool (which checks the encrypted files) (Debian packages); Debian's
own Python, hence /usr/bin/python3. Each file's expected names are in the tests."""

import csv
import hashlib
import io
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

import docx
import openpyxl
from openpyxl.styles import Alignment

STUDENTS = [("张三", "男"), ("李四", "女"), ("王五", "男"), ("赵六", "女"), ("欧阳娜娜", "女")]
FIRST_NUMBER = 2026030101
PASSWORD = "quorava"


def std97_key(password, salt):
    """The RC4 key of an encrypted .xls (MS-OFFCRYPTO 2.3.6.2), as LibreOffice's password
    dialog derives it."""
    h0 = hashlib.md5(password.encode("utf-16-le")).digest()
    return hashlib.md5((h0[:5] + salt) * 16).digest()


def fixed_times(properties):
    # The same script gives the same bytes: no time of writing inside.
    import datetime
    moment = datetime.datetime(2026, 3, 1, 8, 0, 0)
    properties.created = moment
    properties.modified = moment


def save_workbook(workbook, path):
    fixed_times(workbook.properties)
    workbook.save(path)
    normalise_zip(path)


def normalise_zip(path):
    """Rewrites a zip with fixed entry times, so that the fixture only changes when its
    content does."""
    with zipfile.ZipFile(path) as source:
        entries = [(info, source.read(info.filename)) for info in source.infolist()]
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as target:
        for info, data in entries:
            fixed = zipfile.ZipInfo(info.filename, date_time=(2026, 3, 1, 8, 0, 0))
            fixed.compress_type = info.compress_type
            target.writestr(fixed, data)


def title_merged(out):
    """A title row merged over the columns, then 序号/学号/姓名/性别; the last name's cell is
    merged over two rows."""
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "高一（3）班"
    ws["A1"] = "高一（3）班学生名单"
    ws.merge_cells("A1:D1")
    ws["A1"].alignment = Alignment(horizontal="center")
    ws.append(["序号", "学号", "姓名", "性别"])
    for i, (name, sex) in enumerate(STUDENTS, start=1):
        ws.append([i, FIRST_NUMBER + i - 1, name, sex])
    ws.merge_cells("C7:C8")
    ws["D9"] = "共5人"
    save_workbook(wb, os.path.join(out, "title_merged.xlsx"))


def bare_column(out):
    """Names alone in column B, from row 3, with a remark further right in row 1."""
    wb = openpyxl.Workbook()
    ws = wb.active
    for row, (name, _) in enumerate(STUDENTS, start=3):
        ws.cell(row=row, column=2, value=name)
    ws["E1"] = "备注"
    save_workbook(wb, os.path.join(out, "bare_column.xlsx"))


def seat_numbers(out):
    """Seat numbers only: 座号 and 性别, no names."""
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.append(["座号", "性别"])
    for seat, (_, sex) in enumerate(STUDENTS, start=1):
        ws.append([seat, sex])
    save_workbook(wb, os.path.join(out, "seat_numbers.xlsx"))


def second_sheet_active(out):
    """Two sheets, the second active when saved."""
    wb = openpyxl.Workbook()
    notes = wb.active
    notes.title = "说明"
    notes["A1"] = "名单在第二页"
    roster = wb.create_sheet("名单")
    roster.append(["学号", "姓名"])
    for i, (name, _) in enumerate(STUDENTS):
        roster.append([FIRST_NUMBER + i, name])
    wb.active = 1
    notes.sheet_view.tabSelected = False
    save_workbook(wb, os.path.join(out, "second_sheet_active.xlsx"))


def hidden_active_sheet(out):
    """The sheet active when saved is hidden: the first visible one is read."""
    wb = openpyxl.Workbook()
    old = wb.active
    old.title = "旧名单"
    old.append(["姓名"])
    old.append(["不该出现"])
    old.sheet_state = "hidden"
    roster = wb.create_sheet("名单")
    roster.append(["姓名"])
    for name, _ in STUDENTS:
        roster.append([name])
    wb.active = 0
    save_workbook(wb, os.path.join(out, "hidden_active_sheet.xlsx"))


def spaced_header(out):
    """A header written "姓  名" (and "学　号" with an ideographic space), names padded with
    spaces; an empty cell in between."""
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.append(["学　号", "姓  名"])
    for i, (name, _) in enumerate(STUDENTS):
        ws.append([FIRST_NUMBER + i, f"  {name}　"])
        if i == 1:
            ws.append([None, None])
    save_workbook(wb, os.path.join(out, "spaced_header.xlsx"))


def rich_inline(out):
    """The title fixture (whose cells openpyxl writes as inline strings) with one name in two
    rich-text runs and a phonetic guide, which is not shown, as some school systems' exports
    hold them."""
    source = os.path.join(out, "title_merged.xlsx")
    with zipfile.ZipFile(source) as z:
        parts = {info.filename: z.read(info.filename) for info in z.infolist()}
    import xml.etree.ElementTree as ET
    ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    ET.register_namespace("", ns)
    sheet = ET.fromstring(parts["xl/worksheets/sheet1.xml"])
    for inline in sheet.iter(f"{{{ns}}}is"):
        t = inline.find(f"{{{ns}}}t")
        if t is None or t.text != "欧阳娜娜":
            continue
        inline.remove(t)
        for piece in ("欧阳", "娜娜"):
            run = ET.SubElement(inline, f"{{{ns}}}r")
            ET.SubElement(run, f"{{{ns}}}t").text = piece
        guide = ET.SubElement(inline, f"{{{ns}}}rPh", sb="0", eb="2")
        ET.SubElement(guide, f"{{{ns}}}t").text = "ōuyáng"
    parts["xl/worksheets/sheet1.xml"] = ET.tostring(sheet, xml_declaration=True,
                                                    encoding="UTF-8")
    path = os.path.join(out, "rich_inline.xlsx")
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in parts.items():
            z.writestr(zipfile.ZipInfo(name, date_time=(2026, 3, 1, 8, 0, 0)), data,
                       zipfile.ZIP_DEFLATED)


def utf8_csv(out):
    """Excel's "CSV UTF-8": a byte-order mark, quotes around fields with commas, quotes or
    line breaks."""
    text = io.StringIO()
    writer = csv.writer(text, lineterminator="\r\n")
    writer.writerow(["学号", "姓名", "备注"])
    notes = ["班长", "说\"好\"的", "两行\n备注", "", "住校,走读"]
    for i, (name, _) in enumerate(STUDENTS):
        writer.writerow([FIRST_NUMBER + i, name, notes[i]])
    with open(os.path.join(out, "utf8_bom_quoted.csv"), "wb") as f:
        f.write(b"\xef\xbb\xbf" + text.getvalue().encode("utf-8"))


def word_table(out):
    """A title, a timetable (no names header), then the class table."""
    document = docx.Document()
    fixed_times(document.core_properties)
    document.add_heading("高一（3）班", level=1)
    timetable = document.add_table(rows=2, cols=3)
    for c, text in enumerate(["节次", "星期一", "星期二"]):
        timetable.cell(0, c).text = text
    for c, text in enumerate(["1", "语文", "数学"]):
        timetable.cell(1, c).text = text
    document.add_paragraph("学生名单如下：")
    table = document.add_table(rows=1, cols=3)
    for c, text in enumerate(["序号", "姓名", "性别"]):
        table.cell(0, c).text = text
    for i, (name, sex) in enumerate(STUDENTS, start=1):
        row = table.add_row().cells
        row[0].text = str(i)
        row[1].text = name
        row[2].text = sex
    path = os.path.join(out, "word_table.docx")
    document.save(path)
    normalise_zip(path)


def word_paragraphs(out):
    """Names as paragraphs, an empty one between; a table of numbers without a names header."""
    document = docx.Document()
    fixed_times(document.core_properties)
    for i, (name, _) in enumerate(STUDENTS):
        document.add_paragraph(name)
        if i == 2:
            document.add_paragraph("")
    table = document.add_table(rows=2, cols=1)
    table.cell(0, 0).text = "学号"
    table.cell(1, 0).text = str(FIRST_NUMBER)
    path = os.path.join(out, "word_paragraphs.docx")
    document.save(path)
    normalise_zip(path)


class LibreOffice:
    """LibreOffice headless, driven through UNO over a pipe."""

    def __init__(self):
        import uno
        self.uno = uno
        self.profile = tempfile.mkdtemp(prefix="quorava-lo-")
        self.pipe = f"quorava_fixtures_{os.getpid()}"
        self.process = subprocess.Popen(
            ["soffice", "--headless", "--invisible", "--norestore", "--nologo",
             f"-env:UserInstallation=file://{self.profile}",
             f"--accept=pipe,name={self.pipe};urp;StarOffice.ComponentContext"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local)
        for _ in range(300):
            try:
                context = resolver.resolve(
                    f"uno:pipe,name={self.pipe};urp;StarOffice.ComponentContext")
                break
            except Exception:
                time.sleep(0.1)
        else:
            raise RuntimeError("LibreOffice did not start")
        self.desktop = context.ServiceManager.createInstanceWithContext(
            "com.sun.star.frame.Desktop", context)

    def props(self, **values):
        from com.sun.star.beans import PropertyValue
        result = []
        for name, value in values.items():
            p = PropertyValue()
            p.Name, p.Value = name, value
            result.append(p)
        return tuple(result)

    def named_values(self, **values):
        from com.sun.star.beans import NamedValue
        result = []
        for name, value in values.items():
            v = NamedValue()
            v.Name = name
            v.Value = self.uno.ByteSequence(value) if isinstance(value, bytes) else value
            result.append(v)
        return self.uno.Any("[]com.sun.star.beans.NamedValue", tuple(result))

    def new_calc(self):
        return self.desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0,
                                                 self.props(Hidden=True))

    def save(self, document, path, filter_name, **extra):
        url = self.uno.systemPathToFileUrl(os.path.abspath(path))
        document.storeToURL(url, self.props(FilterName=filter_name, Overwrite=True, **extra))

    def close(self):
        try:
            self.desktop.terminate()
        except Exception:
            pass
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
        shutil.rmtree(self.profile, ignore_errors=True)


def libreoffice_files(out):
    """One class list finished and saved in LibreOffice Calc: a notes sheet, then the list,
    active: a merged title, 序号/学号/姓名/性别, 学号 as formulas (LibreOffice works out and saves
    their values), one name in two differently formatted runs. Saved as .xlsx, .xls, .ods (the
    notes sheet hidden: LibreOffice without a window keeps no active sheet in .ods) and GBK
    CSV, and with a password as .xlsx, .xls and .ods.

    The workbook is begun in openpyxl, which records the active sheet; LibreOffice keeps it."""
    wb = openpyxl.Workbook()
    notes = wb.active
    notes.title = "说明"
    notes["A1"] = "名单在第二页"
    notes.sheet_view.tabSelected = False
    ws = wb.create_sheet("高一（3）班")
    ws["A1"] = "高一（3）班学生名单"
    ws.merge_cells("A1:D1")
    ws.append(["序号", "学号", "姓名", "性别"])
    for i, (name, sex) in enumerate(STUDENTS):
        row = 3 + i
        ws.append([i + 1, f"={FIRST_NUMBER - 1}+A{row}", name, sex])
    wb.active = 1
    lo = LibreOffice()
    try:
        with tempfile.TemporaryDirectory() as folder:
            source = os.path.join(folder, "source.xlsx")
            wb.save(source)
            doc = lo.desktop.loadComponentFromURL(lo.uno.systemPathToFileUrl(source), "_blank",
                                                  0, lo.props(Hidden=True))
        sheet = doc.Sheets.getByName("高一（3）班")
        cell = sheet.getCellByPosition(2, 2 + [n for n, _ in STUDENTS].index("欧阳娜娜"))
        cell.String = ""
        text = cell.getText()
        cursor = text.createTextCursor()
        text.insertString(cursor, "欧阳", False)
        cursor.CharWeight = 150.0  # bold
        text.insertString(cursor, "娜娜", False)

        lo.save(doc, os.path.join(out, "libreoffice.xlsx"), "Calc MS Excel 2007 XML")
        lo.save(doc, os.path.join(out, "libreoffice.xls"), "MS Excel 97")
        # With a password: Office Open XML becomes an OLE2 file holding EncryptionInfo and
        # EncryptedPackage, BIFF gets a FILEPASS record (RC4). LibreOffice takes the keys the
        # way its own password dialog hands them over.
        lo.save(doc, os.path.join(out, "password.xlsx"), "Calc MS Excel 2007 XML",
                EncryptionData=lo.named_values(OOXPassword=PASSWORD, CryptoType="Standard"))
        salt = bytes(range(16))
        lo.save(doc, os.path.join(out, "password.xls"), "MS Excel 97",
                EncryptionData=lo.named_values(STD97EncryptionKey=std97_key(PASSWORD, salt),
                                               STD97UniqueID=salt))
        doc.Sheets.getByName("说明").IsVisible = False
        lo.save(doc, os.path.join(out, "libreoffice.ods"), "calc8")
        # OpenDocument encrypts its parts, the zip stays plain.
        lo.save(doc, os.path.join(out, "password.ods"), "calc8", Password=PASSWORD)
        # Chinese Excel's CSV: GBK (LibreOffice's text encoding 85), every text quoted. CSV
        # holds one sheet: the list.
        doc.Sheets.removeByName("说明")
        lo.save(doc, os.path.join(out, "gbk_quoted.csv"), "Text - txt - csv (StarCalc)",
                FilterOptions="44,34,85,1,,0,true,false,true")
        doc.close(True)
    finally:
        lo.close()


def zip_encrypted(out):
    """The title fixture's parts packed again by Info-ZIP with a password: every entry
    encrypted the traditional PKWARE way."""
    source = os.path.join(out, "title_merged.xlsx")
    with tempfile.TemporaryDirectory() as folder:
        with zipfile.ZipFile(source) as z:
            z.extractall(folder)
            names = z.namelist()
        for name in names:
            os.utime(os.path.join(folder, name), (1772352000, 1772352000))
        target = os.path.abspath(os.path.join(out, "zip_password.xlsx"))
        if os.path.exists(target):
            os.remove(target)
        subprocess.run(["zip", "-q", "-X", "-P", PASSWORD, target, *names], cwd=folder,
                       check=True)


def check_encrypted(out):
    import msoffcrypto
    for name in ("password.xlsx", "password.xls"):
        with open(os.path.join(out, name), "rb") as f:
            office = msoffcrypto.OfficeFile(f)
            office.load_key(password=PASSWORD)
            office.decrypt(io.BytesIO())  # fails loudly unless encrypted with the password


def check_csv(out):
    data = open(os.path.join(out, "gbk_quoted.csv"), "rb").read()
    text = data.decode("gbk")  # fails loudly if LibreOffice wrote anything else
    if "欧阳娜娜" not in text or '"' not in text:
        raise SystemExit("gbk_quoted.csv is not the quoted GBK CSV expected")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "tests", "fixtures", "tables")
    os.makedirs(out, exist_ok=True)
    for make in (title_merged, bare_column, seat_numbers, second_sheet_active,
                 hidden_active_sheet, spaced_header, rich_inline, utf8_csv, word_table,
                 word_paragraphs, libreoffice_files, zip_encrypted):
        make(out)
    check_csv(out)
    check_encrypted(out)
    for name in sorted(os.listdir(out)):
        print(f"{os.path.getsize(os.path.join(out, name)):8d}  {name}")


if __name__ == "__main__":
    main()
