#!/usr/bin/python3
"""A stand-in for the desktop's screenshot portal, for the capture helper's tests.

Usage: fake_screenshot_portal.py give PICTURE LOG | refuse - LOG

Owns org.freedesktop.portal.Desktop on the session bus and answers
org.freedesktop.portal.Screenshot.Screenshot on its request object: "give"
sends Response 0 with the URI of PICTURE, "refuse" sends Response 2. The
"interactive" option of each call is appended to LOG. Prints "ready" once it
owns its name.
"""
import pathlib
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

MODE, PICTURE, LOG = sys.argv[1:4]


class Request(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, response, results):
        pass


class Portal(dbus.service.Object):
    @dbus.service.method("org.freedesktop.portal.Screenshot", in_signature="sa{sv}", out_signature="o",
                         sender_keyword="sender")
    def Screenshot(self, parent, options, sender=None):
        token = str(options.get("handle_token", "t"))
        path = "/org/freedesktop/portal/desktop/request/%s/%s" % (sender[1:].replace(".", "_"), token)
        with open(LOG, "a") as log:
            log.write("interactive=%s\n" % bool(options.get("interactive", False)))
        request = Request(self.connection, path)

        def answer():
            if MODE == "give":
                results = {"uri": pathlib.Path(PICTURE).as_uri()}
                request.Response(dbus.UInt32(0), dbus.Dictionary(results, signature="sv"))
            else:
                request.Response(dbus.UInt32(2), dbus.Dictionary({}, signature="sv"))
            request.remove_from_connection()
            return False

        GLib.timeout_add(50, answer)
        return dbus.ObjectPath(path)


DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus)
portal = Portal(bus, "/org/freedesktop/portal/desktop")
print("ready", flush=True)
GLib.MainLoop().run()
