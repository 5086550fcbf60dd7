#!/usr/bin/env python3
"""Writes app/brimlo-rollsack.ico, the Windows program's icon, from the PNG icons in
ui/icons/hicolor: one entry for each size Windows asks for, each the PNG as it stands (an icon
entry may hold a PNG since Windows Vista). Run it again after the icons change."""
import pathlib
import struct

root = pathlib.Path(__file__).resolve().parent.parent
sizes = [16, 24, 32, 48, 64, 128, 256]
images = [(root / f"ui/icons/hicolor/{size}x{size}/apps/org.brimlo.Rollsack.png").read_bytes()
          for size in sizes]

header = struct.pack("<HHH", 0, 1, len(images))  # reserved, type 1 (icon), count
offset = len(header) + 16 * len(images)
entries, data = b"", b""
for size, image in zip(sizes, images):
    side = 0 if size == 256 else size  # 0 stands for 256
    entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset)
    data += image
    offset += len(image)
(root / "app/brimlo-rollsack.ico").write_bytes(header + entries + data)
