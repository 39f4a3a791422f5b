#!/usr/bin/python3
"""Prints the menus of the running application named NAME as AT-SPI gives them to a screen
reader: one line per menu item, "menu|name|key binding", every menu of its menu bar in turn
(menu is the title's position, from 0); the key bindings of the first menu only, which are
slow to ask for.

  menu_items.py NAME

Waits up to 20 s for the application to appear on the accessibility bus.
"""

import sys
import time

import pyatspi


def find(name):
    for _ in range(100):
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == name:
                return application
        time.sleep(0.2)
    return None


def menu_bar(node, depth=0):
    if node.getRoleName() == "menu bar":
        return node
    if depth < 3:
        for child in node:
            found = menu_bar(child, depth + 1) if child is not None else None
            if found is not None:
                return found
    return None


def key_binding(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return ""
    return action.getKeyBinding(0) if action.nActions > 0 else ""


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    application = find(argv[1])
    bar = menu_bar(application) if application is not None else None
    if bar is None:
        print("no menu bar of %r on the accessibility bus" % argv[1], file=sys.stderr)
        return 1
    for position, title in enumerate(bar):
        for popup in title:
            for item in popup:
                if item.getRoleName() != "separator":
                    print("%d|%s|%s" % (position, item.name, key_binding(item) if position == 0 else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
