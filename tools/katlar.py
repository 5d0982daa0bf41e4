#!/usr/bin/env python3
"""The server's rooms and the one direction of their includes (docs/architecture.md).

A file of dealer/ may include a file of its own room or of a room below it, never one above it nor one
beside it; no two files include each other. Prints every break and exits 1 when there is one.
usage: tools/katlar.py [SOURCE_ROOT]
"""
import os
import re
import sys

# Higher includes lower; rooms of the same height do not include each other.
KAT = {
    'main': 6,
    'net': 5, 'console': 5, 'commands': 5,
    'demo': 4,
    'methods': 3, 'import': 3,
    'admin': 2,
    'store': 1,
}

kok = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
dealer = os.path.join(kok, 'dealer')


def oda(yol):
    """The room of a path below the source root (dealer/ROOM/x.h), 'main' for dealer/main.cpp."""
    p = yol.split('/')
    if p[0] != 'dealer':
        return None
    return 'main' if len(p) == 2 else p[1]


kirik = []
kenar = {}
for kat, _, dosyalar in os.walk(dealer):
    for d in dosyalar:
        if not d.endswith(('.cpp', '.h')):
            continue
        yol = os.path.relpath(os.path.join(kat, d), kok).replace(os.sep, '/')
        o = oda(yol)
        if o not in KAT:
            kirik.append(f'{yol}: a folder that is no room')
            continue
        with open(os.path.join(kok, yol), encoding='utf-8') as f:
            for n, satir in enumerate(f, 1):
                m = re.match(r'\s*#\s*include\s+"([^"]+)"', satir)
                if not m:
                    continue
                hedef = m.group(1)
                if '/' not in hedef:
                    kirik.append(f'{yol}:{n}: "{hedef}" without its room (write dealer/ROOM/{hedef})')
                    continue
                h = oda(hedef)
                if h is None:
                    continue   # protocol/, xlsx/: below every room
                kenar.setdefault(yol, set()).add(hedef)
                if h not in KAT:
                    kirik.append(f'{yol}:{n}: {hedef} is in no room')
                elif h != o and KAT[h] >= KAT[o]:
                    yon = 'up' if KAT[h] > KAT[o] else 'sideways'
                    kirik.append(f'{yol}:{n}: {o} includes {hedef} ({yon})')

for a, hs in kenar.items():
    for b in hs:
        if a in kenar.get(b, ()) and a < b:
            kirik.append(f'{a} and {b} include each other')

for k in kirik:
    print(k)
sys.exit(1 if kirik else 0)
