#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

"""Asks the program questions over the accessibility bus, as a screen reader would.

    atspi_probe.py wait                  waits until the program is on the bus
    atspi_probe.py watch SECONDS         for SECONDS: asks the program's root for its child count
                                         every 5 ms and, every 250 ms, reads the names of all
                                         its accessible objects; then prints one line of JSON:
                                         when it started (seconds since 1970), the answer times
                                         in ms ("answers": [[seconds after the start, ms], ...])
                                         and the length of the longest name read

Run it with Debian's Python (python3-gi) inside the program's D-Bus session.
"""

import json
import sys
import time

from gi.repository import Gio, GLib

ACCESSIBLE = "org.a11y.atspi.Accessible"


def a11y_bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000,
                                None).unpack()[0]
    flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
             | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    return Gio.DBusConnection.new_for_address_sync(address, flags, None, None)


def call(bus, name, path, interface, method, args=None, timeout=10000):
    return bus.call_sync(name, path, interface, method, args, None, Gio.DBusCallFlags.NONE,
                         timeout, None).unpack()


def prop(bus, name, path, key):
    return call(bus, name, path, "org.freedesktop.DBus.Properties", "Get",
                GLib.Variant("(ss)", (ACCESSIBLE, key)))[0]


def find_program(bus):
    desktop = call(bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
                   ACCESSIBLE, "GetChildren")[0]
    for name, path in desktop:
        try:
            if "uorava" in prop(bus, name, path, "Name"):
                return name, path
        except GLib.Error:
            continue
    return None


def names_below(bus, name, path, depth=0):
    """The names of the accessible objects under `path`."""
    found = [prop(bus, name, path, "Name")]
    if depth > 8:
        return found
    for child_name, child_path in call(bus, name, path, ACCESSIBLE, "GetChildren")[0]:
        found += names_below(bus, child_name, child_path, depth + 1)
    return found


def main():
    bus = a11y_bus()
    if sys.argv[1] == "wait":
        for _ in range(200):
            if find_program(bus):
                return 0
            time.sleep(0.1)
        return 1
    seconds = float(sys.argv[2])
    program = find_program(bus)
    if not program:
        print(json.dumps({"error": "the program is not on the accessibility bus"}))
        return 1
    start = time.monotonic()
    started = time.time()
    answers, longest, next_read = [], 0, start
    while time.monotonic() - start < seconds:
        asked = time.monotonic()
        call(bus, program[0], program[1], ACCESSIBLE, "GetChildCount")
        answers.append([round(asked - start, 3), round((time.monotonic() - asked) * 1000, 1)])
        if time.monotonic() >= next_read:
            longest = max([longest] + [len(n) for n in names_below(bus, *program)])
            next_read = time.monotonic() + 0.25
        time.sleep(0.005)
    print(json.dumps({"started": started, "answers": answers, "longest_name": longest}))
    return 0


if __name__ == "__main__":
    sys.exit(main())
