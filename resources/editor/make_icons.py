#!/usr/bin/env python3
"""Writes the editor's tool bar icons (16 x 16 SVG) into icons/. Run from this folder."""
import os

HEAD = '<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">'
INK = '#2b3a55'
BLUE = '#2f6fd0'
PAPER = '#fdfdfd'
GOLD = '#e8b23a'
RED = '#d04a3a'
GREEN = '#3a9d4a'

def page(extra=''):
    return (f'<path d="M3.5 1.5h6l3 3v10h-9z" fill="{PAPER}" stroke="{INK}"/>'
            f'<path d="M9.5 1.5v3h3" fill="none" stroke="{INK}"/>' + extra)

def arrow(d, colour=BLUE):
    return f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>'

def letter(ch, extra='', family='DejaVu Serif, serif', y=12.5, size=12):
    return (f'<text x="8" y="{y}" font-family="{family}" font-size="{size}" text-anchor="middle" '
            f'fill="{INK}" {extra}>{ch}</text>')

def lines(xs):
    return ''.join(f'<path d="M{a} {y}h{b}" stroke="{INK}" stroke-width="1.5"/>' for (a, b, y) in xs)

def swatch(colour):
    return f'<rect x="0.5" y="12" width="15" height="3.5" fill="{colour}" stroke="{INK}" stroke-width="0.5"/>'

def button(extra=''):
    return (f'<rect x="1.5" y="4.5" width="13" height="7" rx="1.5" fill="#dfe7f5" stroke="{INK}"/>'
            f'<path d="M4 8h8" stroke="{INK}"/>' + extra)

ICONS = {
    'editor': f'<rect x="0.5" y="0.5" width="15" height="15" rx="3" fill="{BLUE}"/>'
              f'<circle cx="8" cy="8" r="4.5" fill="none" stroke="#fff" stroke-width="1.5"/>'
              f'<circle cx="8" cy="8" r="1.5" fill="#fff"/>',
    'new': page(f'<path d="M11.5 9.5v5M9 12h5" stroke="{GREEN}" stroke-width="1.5"/>'),
    'open': f'<path d="M1.5 4.5h4l1 1.5h7v8h-12z" fill="{GOLD}" stroke="{INK}"/>'
            f'<path d="M1.5 14.5l2.5-6h11l-2.5 6z" fill="#f6d37a" stroke="{INK}"/>',
    'save': f'<rect x="1.5" y="1.5" width="13" height="13" rx="1" fill="{BLUE}" stroke="{INK}"/>'
            f'<rect x="4" y="2" width="8" height="5" fill="{PAPER}"/>'
            f'<rect x="4.5" y="9.5" width="7" height="5" fill="#cfd8e6" stroke="{INK}"/>',
    'exe': f'<circle cx="8" cy="8" r="6.5" fill="#e9edf3" stroke="{INK}"/>'
           f'<circle cx="8" cy="8" r="2" fill="{PAPER}" stroke="{INK}"/>'
           f'<path d="M8 1.5a6.5 6.5 0 0 1 6.5 6.5" fill="none" stroke="{GREEN}" stroke-width="1.5"/>',
    'cut': f'<circle cx="4.5" cy="12" r="2.5" fill="none" stroke="{INK}" stroke-width="1.3"/>'
           f'<circle cx="11.5" cy="12" r="2.5" fill="none" stroke="{INK}" stroke-width="1.3"/>'
           f'<path d="M6 10l6-8.5M10 10L4 1.5" stroke="{INK}" stroke-width="1.3"/>',
    'copy': f'<rect x="1.5" y="1.5" width="8" height="10" fill="{PAPER}" stroke="{INK}"/>'
            f'<rect x="6.5" y="4.5" width="8" height="10" fill="{PAPER}" stroke="{INK}"/>',
    'paste': f'<rect x="2.5" y="2.5" width="9" height="12" rx="1" fill="{GOLD}" stroke="{INK}"/>'
             f'<rect x="5" y="1.5" width="4" height="2.5" fill="#ccc" stroke="{INK}"/>'
             f'<rect x="7.5" y="6.5" width="7" height="8" fill="{PAPER}" stroke="{INK}"/>',
    'buttonprops': button(f'<circle cx="12.5" cy="12.5" r="2.5" fill="{GOLD}" stroke="{INK}"/>'),
    'addbutton': button(f'<path d="M12.5 9.5v6M9.5 12.5h6" stroke="{GREEN}" stroke-width="2"/>'),
    'deletebutton': button(f'<path d="M10 10l5 5M15 10l-5 5" stroke="{RED}" stroke-width="2"/>'),
    'menuprops': f'<rect x="1.5" y="1.5" width="13" height="13" rx="1" fill="#dfe7f5" stroke="{INK}"/>'
                 f'<rect x="1.5" y="1.5" width="13" height="3" fill="{BLUE}" stroke="{INK}"/>'
                 f'<path d="M4 7.5h8M4 10h8M4 12.5h5" stroke="{INK}"/>',
    'undo': arrow('M5 3L2 6l3 3M2 6h7a4 4 0 0 1 0 8H6'),
    'redo': arrow('M11 3l3 3-3 3M14 6H7a4 4 0 0 0 0 8h3'),
    'grid': ''.join(f'<circle cx="{x}" cy="{y}" r="1" fill="{INK}"/>' for x in (3, 8, 13) for y in (3, 8, 13))
            + f'<rect x="4.5" y="4.5" width="7" height="7" fill="none" stroke="{BLUE}" stroke-width="1.5"/>',
    'flash': f'<path d="M9.5 1L3 9h4.5L6 15l7-8.5H8.5z" fill="{GOLD}" stroke="{INK}" stroke-linejoin="round"/>',
    'autoseek': f'<circle cx="6.5" cy="6.5" r="4.5" fill="#e3ecfa" stroke="{INK}" stroke-width="1.5"/>'
                f'<path d="M10 10l4.5 4.5" stroke="{INK}" stroke-width="2.2" stroke-linecap="round"/>',
    'taborder': f'<rect x="0.5" y="0.5" width="7" height="7" fill="#fff7c9" stroke="{INK}"/>'
                f'<text x="4" y="6.5" font-family="DejaVu Sans, sans-serif" font-size="6.5" text-anchor="middle" fill="{INK}">1</text>'
                f'<rect x="8.5" y="8.5" width="7" height="7" fill="#fff7c9" stroke="{INK}"/>'
                f'<text x="12" y="14.5" font-family="DejaVu Sans, sans-serif" font-size="6.5" text-anchor="middle" fill="{INK}">2</text>'
                + arrow('M5 10l3 3', GREEN),
    'help': f'<circle cx="8" cy="8" r="7" fill="{BLUE}"/>'
            f'<text x="8" y="12.5" font-family="DejaVu Sans, sans-serif" font-size="11" font-weight="bold" text-anchor="middle" fill="#fff">?</text>',
    'fontavail': f'<rect x="2" y="9" width="3" height="6" fill="{GREEN}"/><rect x="6.5" y="5" width="3" height="10" fill="{GREEN}"/>'
                 f'<rect x="11" y="1" width="3" height="14" fill="{GREEN}"/>',
    'textcolor': letter('A', 'font-weight="bold"', 'DejaVu Sans, sans-serif', 10.5, 11) + swatch(RED),
    'bold': letter('B', 'font-weight="bold"', 'DejaVu Sans, sans-serif'),
    'italic': letter('I', 'font-style="italic"'),
    'underline': letter('U', '', 'DejaVu Sans, sans-serif', 11) + f'<path d="M3 14.5h10" stroke="{INK}" stroke-width="1.3"/>',
    'alignleft': lines([(1, 14, 2.5), (1, 9, 6), (1, 14, 9.5), (1, 9, 13)]),
    'aligncenter': lines([(1, 14, 2.5), (3.5, 9, 6), (1, 14, 9.5), (3.5, 9, 13)]),
    'alignright': lines([(1, 14, 2.5), (6, 9, 6), (1, 14, 9.5), (6, 9, 13)]),
    'shadowcolor': f'<text x="9" y="11.5" font-family="DejaVu Sans, sans-serif" font-size="11" font-weight="bold" text-anchor="middle" fill="#999">S</text>'
                   f'<text x="7.5" y="10" font-family="DejaVu Sans, sans-serif" font-size="11" font-weight="bold" text-anchor="middle" fill="{INK}">S</text>'
                   + swatch('#777777'),
    'shadowdepth': f'<rect x="4.5" y="4.5" width="10" height="10" fill="#999"/>'
                   f'<rect x="1.5" y="1.5" width="10" height="10" fill="{PAPER}" stroke="{INK}"/>',
    'time': f'<circle cx="8" cy="8" r="6.5" fill="{PAPER}" stroke="{INK}"/>'
            f'<path d="M8 4v4l3 2" fill="none" stroke="{INK}" stroke-width="1.3" stroke-linecap="round"/>',
    'date': f'<rect x="1.5" y="2.5" width="13" height="12" fill="{PAPER}" stroke="{INK}"/>'
            f'<rect x="1.5" y="2.5" width="13" height="3" fill="{RED}" stroke="{INK}"/>'
            f'<path d="M4 8.5h2M7 8.5h2M10 8.5h2M4 11.5h2M7 11.5h2" stroke="{INK}"/>',
    'datetimecolor': f'<circle cx="8" cy="6" r="5" fill="{PAPER}" stroke="{INK}"/>'
                     f'<path d="M8 3v3l2 1.5" fill="none" stroke="{INK}" stroke-linecap="round"/>' + swatch(BLUE),
    'transparent': ''.join(f'<rect x="{x}" y="{y}" width="3" height="3" fill="#c8c8c8"/>'
                           for x in range(1, 15, 6) for y in range(0, 12, 6))
                   + ''.join(f'<rect x="{x}" y="{y}" width="3" height="3" fill="#c8c8c8"/>'
                             for x in range(4, 15, 6) for y in range(3, 12, 6))
                   + f'<rect x="0.5" y="0.5" width="15" height="11" fill="none" stroke="{INK}"/>' + swatch(GREEN),
    'findcontrols': f'<rect x="1.5" y="1.5" width="9" height="9" fill="none" stroke="{INK}" stroke-dasharray="2 1"/>'
                    + button('').replace('x="1.5" y="4.5"', 'x="7.5" y="8.5"').replace('width="13" height="7"', 'width="8" height="7"').replace('M4 8h8', 'M9.5 12h4'),
    'first': arrow('M4 3v10M12 3L7 8l5 5'),
    'previous': arrow('M10 3L5 8l5 5'),
    'next': arrow('M6 3l5 5-5 5'),
    'last': arrow('M12 3v10M4 3l5 5-5 5'),
    'moveleft': f'<path d="M2 8l6-6v4h6v4H8v4z" fill="{BLUE}" stroke="{INK}" stroke-linejoin="round"/>',
    'moveright': f'<path d="M14 8L8 2v4H2v4h6v4z" fill="{BLUE}" stroke="{INK}" stroke-linejoin="round"/>',
    'moveup': f'<path d="M8 2l6 6h-4v6H6V8H2z" fill="{BLUE}" stroke="{INK}" stroke-linejoin="round"/>',
    'movedown': f'<path d="M8 14l6-6h-4V2H6v6H2z" fill="{BLUE}" stroke="{INK}" stroke-linejoin="round"/>',
    # Button Properties: picture tool bar and command information.
    'setimage': f'<rect x="1.5" y="1.5" width="11" height="9" fill="#dfe7f5" stroke="{INK}"/>'
                f'<path d="M2 10l3.5-4 2.5 2.5 1.5-1.5 3 3" fill="{GREEN}" stroke="{INK}" stroke-linejoin="round"/>'
                f'<path d="M9.5 14.5l5-5" stroke="{GOLD}" stroke-width="2.5" stroke-linecap="round"/>',
    'newimage': f'<rect x="1.5" y="1.5" width="11" height="9" fill="#dfe7f5" stroke="{INK}"/>'
                f'<path d="M2 10l3.5-4 2.5 2.5 1.5-1.5 3 3" fill="{GREEN}" stroke="{INK}" stroke-linejoin="round"/>'
                f'<path d="M12.5 9v6.5M9.25 12.25h6.5" stroke="{GREEN}" stroke-width="2"/>',
    'deleteimage': f'<rect x="1.5" y="1.5" width="11" height="9" fill="#dfe7f5" stroke="{INK}"/>'
                   f'<path d="M2 10l3.5-4 2.5 2.5 1.5-1.5 3 3" fill="{GREEN}" stroke="{INK}" stroke-linejoin="round"/>'
                   f'<path d="M10 10l5 5M15 10l-5 5" stroke="{RED}" stroke-width="2"/>',
    'autofill': ''.join(f'<rect x="{x}" y="{y}" width="6" height="4" fill="#dfe7f5" stroke="{INK}"/>'
                        for (x, y) in ((1.5, 1.5), (1.5, 6.5), (1.5, 11.5)))
                + arrow('M10 3v10M10 13l-2.5-2.5M10 13l2.5-2.5', GREEN)
                + f'<path d="M13 2l1 2 2 .5-2 .5-1 2-1-2-2-.5 2-.5z" fill="{GOLD}"/>',
    # Font popularity badge: the bar template (white where the bar shows) and the rare-font sign.
    'fontbar': f'<rect x="3" y="0" width="10" height="16" fill="#ffffff"/>'
               + ''.join(f'<rect x="3" y="{y}" width="10" height="1" fill="#c0c0c0"/>' for y in (3, 7, 11)),
    'fontrare': f'<rect x="3" y="13" width="10" height="3" fill="{RED}"/>'
                f'<text x="8" y="11" font-family="DejaVu Sans, sans-serif" font-size="10" font-weight="bold" '
                f'text-anchor="middle" fill="#808080">?</text>',
    'info': f'<circle cx="8" cy="8" r="7" fill="{BLUE}"/>'
            f'<text x="8" y="12.5" font-family="DejaVu Serif, serif" font-size="11" font-weight="bold" text-anchor="middle" fill="#fff">i</text>',
}

os.makedirs('icons', exist_ok=True)
for name, body in ICONS.items():
    with open(os.path.join('icons', name + '.svg'), 'w') as f:
        f.write(HEAD + body + '</svg>\n')
print(len(ICONS), 'icons written')
