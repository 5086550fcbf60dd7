#!/usr/bin/python3
"""Prints how light a window looks, as a person sees it: the mean lightness of its pixels on the
screen, from 0 (black) to 1 (white), with two decimals. A window drawn in a dark palette is
below 0.35 for certain; one in Windows' light colours is above 0.6.
Usage: window-lightness.py WINDOW-ID (on the X server that DISPLAY names; the window shown)."""
import sys

from Xlib import X, display


def main():
    screen = display.Display()
    window = screen.create_resource_object("window", int(sys.argv[1], 0))
    geometry = window.get_geometry()
    image = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
    pixels = image.data  # 32 bits a pixel: blue, green, red, unused
    total = 0
    count = len(pixels) // 4
    for i in range(0, count * 4, 4):
        # Rec. 709 luma of the pixel's red, green and blue
        total += 0.0722 * pixels[i] + 0.7152 * pixels[i + 1] + 0.2126 * pixels[i + 2]
    print(f"{total / count / 255:.2f}")


main()
