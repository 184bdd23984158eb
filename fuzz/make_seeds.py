#!/usr/bin/env python3
"""Writes the seed corpora of the property list fuzz targets: FOLDER/binary and FOLDER/xml.

Lists of every kind a bundle or a launchd job holds, written by plistlib, and hand-made ones in
the shapes that have beaten the check before (shared objects, quoted markup in the head). The
binary seeds lack the "bplist00" magic, which the binary target puts back."""
import datetime
import os
import plistlib
import struct
import sys


def realistic():
    info = {
        "CFBundleIdentifier": "com.example.App", "CFBundleName": "Exemple", "CFBundleExecutable": "App",
        "CFBundleShortVersionString": "1.2.3", "LSMinimumSystemVersion": "10.13", "NSHighResolutionCapable": True,
        "CFBundleLocalizations": ["fr", "en", "de"], "CFBundleDocumentTypes": [{"CFBundleTypeName": "Doc",
        "LSItemContentTypes": ["public.data"], "LSHandlerRank": "Owner"}], "Icon": b"\x89PNG\r\n" * 20,
        "Built": datetime.datetime(2024, 5, 1, 12, 0, 0), "Scale": 2.5, "Build": 4711, "Négatif": -3,
        "Unicode": "Éléments — ✓ \U0001F600",
    }
    job = {"Label": "com.example.agent", "ProgramArguments": ["/usr/bin/true", "--flag", "x"] * 5,
           "RunAtLoad": True, "KeepAlive": {"SuccessfulExit": False}, "StartInterval": 3600}
    strings = {"CFBundleName": "Nom", "CFBundleDisplayName": "Nom affiché", "NSHumanReadableCopyright": "© 2024"}
    nested = []
    inner = nested
    for _ in range(10):
        inner.append([])
        inner = inner[0]
    shared = {"a": ["same"] * 50, "b": ["same"] * 50, "data": [b"x" * 64] * 10}
    return [info, job, strings, {"nested": nested}, shared, ["root", "array"], {}]


def binary_list(objects, root=0, width=1):
    """A binary list of raw object bytes, references `width` bytes wide."""
    out = b"bplist00"
    offsets = []
    for o in objects:
        offsets.append(len(out))
        out += o
    table = len(out)
    out += b"".join(struct.pack(">I", off)[-2:] for off in offsets)
    out += bytes(6) + bytes([2, width]) + struct.pack(">QQQ", len(objects), root, table)
    return out


def shared_binary(fan_out, leaf):
    """An array of `fan_out` references to an array of `fan_out` references to `leaf`."""
    middle = bytes([0xAF, 0x11]) + struct.pack(">H", fan_out) + bytes([2]) * fan_out
    top = bytes([0xAF, 0x11]) + struct.pack(">H", fan_out) + bytes([1]) * fan_out
    return binary_list([top, middle, leaf])


def sized(marker, payload, count=None):
    """An object whose size, `count` (the payload's length by default), follows in an integer."""
    return bytes([marker | 0xF, 0x12]) + struct.pack(">I", len(payload) if count is None else count) + payload


def limit_binaries():
    """Lists just within the limits, one mutation away from beyond them."""
    nested = [bytes([0xA1, i + 1]) for i in range(63)] + [bytes([0xA0])]   # 64 arrays deep
    return {
        "nested-64": binary_list(nested),
        "values-99541": shared_binary(315, bytes([0x09])),                     # 1 + 315 + 315^2 values
        "bytes-16m": shared_binary(100, sized(0x40, b"d" * 1677)),             # 16,770,000 bytes
        "utf16-16m": shared_binary(100, sized(0x60, "\u2020".encode("utf-16-be") * 559, 559)),
    }


def xml_heads():
    nested = "<array>" * 8 + "</array>" * 8
    heads = [
        '<?xml version="1.0"?>\n<plist version="><!--">',
        '<!DOCTYPE plist "><!--">\n<plist version="1.0">',
        '<!DOCTYPE plist [ <!ENTITY x "]>"> <!-- c --> ]>\n<plist>',
        '<?xml version="1.0" encoding="?><!--"?>\n<plist>',
    ]
    bodies = [
        "<dict><key>Label</key><string>a<!-- c --><![CDATA[<array>]]>&amp;&#x41;</string>"
        "<key>P</key>" + nested + "<key>E</key><array/><key>D</key><data> AAEC </data></dict>",
        '<array a="/>"><dict/><integer>12</integer><real>1.5</real><true/><false/>'
        "<date>2024-05-01T12:00:00Z</date></array >",
    ]
    deep = "<array>" * 64 + "</array>" * 64   # as deep as the limit allows
    # libplist stops reading where the root closes: what follows may end a construct that a
    # scan misread as open since the head, and show it a root of its own.
    bodies.append("<array>" * 7 + "<true/>" + "</array>" * 7 + " --> <string>x</string>")
    bodies.append("<dict><key>k</key>" + "<array>" * 63 + "<array/>" + "</array>" * 63 + "</dict>")
    return [head + body + "</plist>\n" for head in heads for body in bodies] + [heads[0] + deep + "</plist>"]


def xml_work():
    """Lists near the small limits on entity references and dictionary keys (512 bytes moved, 40
    comparisons of 256 bytes), in the places libplist reads text: keys, strings, parts between
    comments and CDATA sections, keys read as values."""
    head = '<?xml version="1.0"?>\n<plist version="1.0">'

    def keys(count):
        return "".join(f"<key>k{i}</key><string>&lt;{i}&gt;</string>" for i in range(count))
    repeated = "<key>Ez</key><true/>" * 5 + "<key>FY</key><key>FY</key>" * 3 + "<key>k</key><true/>"
    parts = "<string>&amp;<!-- &amp; --><![CDATA[&amp;]]>&#x41;&#65;&amp;</string>"
    lists = [
        "<dict>" + keys(9) + "</dict>",   # 36 comparisons
        "<dict>" + repeated + "</dict>",
        "<array><string>" + "&amp;" * 10 + "</string>" + parts + "</array>",
        "<dict><key>&amp;&amp;&amp;</key>" + parts + "<key>a<![CDATA[b]]>c</key><dict>" + keys(3) + "</dict></dict>",
    ]
    return [head + body + "</plist>\n" for body in lists]


def main():
    folder = sys.argv[1]
    for form in ("binary", "xml"):
        os.makedirs(os.path.join(folder, form), exist_ok=True)
    written = 0

    def write(form, name, data):
        nonlocal written
        with open(os.path.join(folder, form, name), "wb") as f:
            f.write(data)
        written += 1

    for i, value in enumerate(realistic()):
        write("binary", f"plistlib-{i}", plistlib.dumps(value, fmt=plistlib.FMT_BINARY)[8:])
        write("xml", f"plistlib-{i}.plist", plistlib.dumps(value, fmt=plistlib.FMT_XML))
    for name, data in limit_binaries().items():
        write("binary", name, data[8:])
    for i, text in enumerate(xml_heads()):
        write("xml", f"quoted-head-{i}.plist", text.encode())
    for i, text in enumerate(xml_work()):
        write("xml", f"work-{i}.plist", text.encode())
    print(f"{written} seeds in {folder}")


if __name__ == "__main__":
    main()
