#!/usr/bin/python3
"""Writes the small .xls workbooks that the tests read into tests/fixtures/xls/.

Run with Debian's python3 and python3-xlwt (scripts/install-deps.sh installs both):
    scripts/make-xls-fixtures.py
The output is the same on every run; commit it together with any change here.
"""
import pathlib
import struct
import zipfile

import xlwt
from xlwt import CompoundDoc

OUT = pathlib.Path(__file__).resolve().parent.parent / "tests" / "fixtures" / "xls"

HEADER = ["dv_account_number", "Tavrine_Account_number", "Cif_id", "Product_name", "product_type", "sol_id", "name"]
OFFICE = 12345678      # the SOL ID of the office the import tests map
OTHER_OFFICE = 87654321


def line(old_account, tavrine, cif, product="SBGEN", product_type="SBA", sol_id=OFFICE, name="RAMESH PATEL"):
    """One account line: the account number is the SOL ID, the product's first two letters and the old account."""
    return [f"{sol_id}{product[:2]}{old_account}", tavrine, cif, product, product_type, sol_id, name]


def clean_lines():
    return [
        line("0123456789", "3000000001", "500000001", name="SITA YADAV"),
        line("0123456790", "3000000002", "500000002", name="MOHAN SINGH"),
        line("3456789", "3000000003", "500000003", name="GEETA KUMAR"),
        line("1234567890", "3000000004", "500000004", name="RAJU MEENA"),
    ]


def write_book(name, sheets):
    """sheets: list of (sheet name, rows); a row is a list of values, None leaves the cell empty."""
    book = xlwt.Workbook(encoding="utf-8")
    for sheet_name, rows in sheets:
        sheet = book.add_sheet(sheet_name)
        for r, row in enumerate(rows):
            for c, value in enumerate(row):
                if value is not None:
                    sheet.write(r, c, value)
    book.save(str(OUT / name))
    return book


def write_accounts(name, rows, header=HEADER):
    write_book(name, [("Sheet1", [header] + rows)])


def records(stream):
    """The BIFF records of a workbook stream as (offset, type, body)."""
    at = 0
    while at + 4 <= len(stream):
        kind, length = struct.unpack_from("<HH", stream, at)
        yield at, kind, stream[at + 4:at + 4 + length]
        at += 4 + length


def with_password_record(stream):
    """The stream with an RC4 FILEPASS record after the first BOF, as a password-protected
    workbook starts; the sheet offsets in the BOUNDSHEET records move with it."""
    filepass = struct.pack("<HHH", 0x002F, 54, 1) + struct.pack("<HH", 1, 1) + bytes(range(48))
    first_bof_end = 4 + struct.unpack_from("<H", stream, 2)[0]
    out = bytearray(stream[:first_bof_end] + filepass + stream[first_bof_end:])
    for at, kind, _ in list(records(bytes(out))):
        if kind == 0x0085:
            offset = struct.unpack_from("<I", out, at + 4)[0]
            struct.pack_into("<I", out, at + 4, offset + len(filepass))
        if kind == 0x000A:
            break
    return bytes(out)


def main():
    OUT.mkdir(parents=True, exist_ok=True)

    write_accounts("accounts-clean.xls", clean_lines())
    write_accounts("accounts-capital-extension.XLS", clean_lines())

    write_accounts("accounts-invalid-lines.xls", clean_lines() + [
        line("0123450001", "300000005", "500000005", name="SB NINE CHARACTER NUMBER"),
        line("012345", "3000000006", "500000006", name="SB SHORT ACCOUNT"),
        line("0123450002", None, "500000007", name="SB BLANK NUMBER"),
        line("0123450003", "3000000008", "500000008", product="CAGEN", product_type="CAA",
             sol_id=123456789012, name="CA TWELVE CHARACTER SOL ID"),
        line("0123450004", "300000009", "500000009", product="CAGEN", product_type="CAA",
             name="CA NINE CHARACTER NUMBER"),
    ])

    write_accounts("accounts-duplicate-sb-and-ca.xls", clean_lines() + [
        line("0123450010", "3000000002", "500000010", product="CAGEN", product_type="CAA", name="SAME NUMBER AS CA"),
    ])

    write_accounts("accounts-office-only-non-sb.xls", [
        line("0123450020", "3000000020", "500000020", sol_id=OTHER_OFFICE, name="OTHER OFFICE ONE"),
        line("0123450021", "3000000021", "500000021", sol_id=OTHER_OFFICE, name="OTHER OFFICE TWO"),
        line("0123450022", "3000000022", "500000022", product="CAGEN", product_type="CAA", name="OFFICE CA LINE"),
    ])

    write_accounts("accounts-holder-names.xls", [
        line("0123450030", "3000000030", "500000030", name="ANITA D'SOUZA"),
        line("0123450031", "3000000031", "500000031", name=None),
        line("0123450032", "3000000032", "500000032", name="LAXMI SAHU"),
    ])

    write_accounts("accounts-eleven-character-account.xls", [
        line("7", "3000000040", "500000040", name="ONE DIGIT OLD ACCOUNT"),
        line("0123450041", "3000000041", "500000041", name="USHA PAL"),
    ])

    without_name = [row[:6] for row in clean_lines()]
    write_accounts("accounts-missing-name-column.xls", without_name, header=HEADER[:6])

    write_book("accounts-empty-first-sheet.xls", [("Sheet1", []), ("Sheet2", [HEADER] + clean_lines())])

    order = [6, 5, 4, 3, 2, 1, 0]
    write_accounts("accounts-reordered-upper-case.xls", [[row[i] for i in order] for row in clean_lines()],
                   header=[HEADER[i].upper() for i in order])

    write_accounts("accounts-long-holder-name.xls", clean_lines() + [
        line("0123450050", "3000000050", "500000050", name="VENKATARAMAN " + "SUBRAMANIAM " * 9 + "IYER"),
    ])

    (OUT / "not-a-workbook.xls").write_text(
        "dv_account_number,Tavrine_Account_number,Cif_id,Product_name,product_type,sol_id,name\r\n"
        "12345678SB0123456789,3000000001,500000001,SBGEN,SBA,12345678,SITA YADAV\r\n", encoding="ascii")

    with zipfile.ZipFile(OUT / "newer-workbook.xls", "w") as package:
        for name in ("[Content_Types].xml", "xl/workbook.xml", "xl/worksheets/sheet1.xml"):
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
            package.writestr(info, "<?xml version=\"1.0\"?>\n")

    plain = write_book("password.xls", [("Sheet1", [HEADER] + clean_lines())])
    CompoundDoc.XlsDoc().save(str(OUT / "password.xls"), with_password_record(plain.get_biff_data()))

    date_style = xlwt.easyxf(num_format_str="YYYY-MM-DD")
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Kinds")
    for c, value in enumerate(["Text", "Whole", "Fraction", "Large", "Date", "Blank", "Unicode"]):
        sheet.write(0, c, value)
    for c, value in enumerate(["1000", 12345678, 1234.5, 123456789012, None, None, "Äpfel & Öl"]):
        if value is not None:
            sheet.write(1, c, value)
    sheet.write(1, 4, 45322, date_style)
    book.add_sheet("Zweites Blatt").write(0, 0, "x")
    book.save(str(OUT / "cell-kinds.xls"))


if __name__ == "__main__":
    main()
