"""What a screen reader hears from a running program over AT-SPI.

  atspi_probe.py listen FILE      appends the text caret, selection and focus
                                  events of every application to FILE
  atspi_probe.py group APP        prints, for each radio button of APP, its
                                  name, its relations and its ancestors
  atspi_probe.py texts APP        prints each showing label and combo box of
                                  APP with its name and the text it offers
  atspi_probe.py text APP NAME    prints the text of APP's object named NAME
  atspi_probe.py buttons APP      prints each showing push button of APP
                                  with its place on the screen: NAME|X|Y|W|H

The listener also writes each notification that starts showing, which is
how Orca hears what a program says without moving the focus.
"""
import sys

import pyatspi


def describe(accessible):
    try:
        return f"{accessible.getRoleName()}|{accessible.name}"
    except Exception as error:  # the object may be gone already
        return f"gone|{error}"


def listen(path):
    out = open(path, "a", buffering=1)

    def on_event(event):
        extra = ""
        if event.type.startswith("object:text-selection-changed"):
            try:
                text = event.source.queryText()
                extra = f" selections={text.getNSelections()}"
            except Exception:
                pass
        if event.type.startswith("object:state-changed:showing"):
            try:
                if event.source.getRole() != pyatspi.ROLE_NOTIFICATION or not event.detail1:
                    return
            except Exception:
                return
        out.write(f"event {event.type} {describe(event.source)} {event.detail1}{extra}\n")

    for kind in ("object:text-caret-moved", "object:text-selection-changed",
                 "object:state-changed:focused", "object:state-changed:showing"):
        pyatspi.Registry.registerEventListener(on_event, kind)
    # Heard but not written, as a screen reader listens: Qt sends only what
    # someone listens for, and without name changes the names read here
    # would be the ones cached before.
    pyatspi.Registry.registerEventListener(lambda event: None,
                                           "object:property-change:accessible-name")
    out.write("listening\n")
    pyatspi.Registry.start()


def group(app_name):
    desktop = pyatspi.Registry.getDesktop(0)
    apps = [app for app in desktop if app is not None and app.name == app_name]
    if not apps:
        print(f"no application {app_name}")
        return 1
    radios = pyatspi.findAllDescendants(apps[0], lambda a: a.getRole() == pyatspi.ROLE_RADIO_BUTTON)
    for radio in radios:
        relations = ",".join(r.getRelationType().value_nick for r in radio.getRelationSet())
        ancestors = []
        parent = radio.parent
        while parent is not None and parent.getRole() != pyatspi.ROLE_FRAME:
            ancestors.append(describe(parent))
            parent = parent.parent
        print(f"radio|{radio.name}|relations={relations}|ancestors={';'.join(ancestors)}")
    return 0


def application(app_name):
    desktop = pyatspi.Registry.getDesktop(0)
    apps = [app for app in desktop if app is not None and app.name == app_name]
    return apps[0] if apps else None


def offered_text(accessible):
    try:
        text = accessible.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return None


def texts(app_name):
    app = application(app_name)
    if app is None:
        print(f"no application {app_name}")
        return 1
    roles = (pyatspi.ROLE_LABEL, pyatspi.ROLE_COMBO_BOX)
    for found in pyatspi.findAllDescendants(app, lambda a: a.getRole() in roles):
        if not found.getState().contains(pyatspi.STATE_SHOWING):
            continue
        print(f"{found.getRoleName()}|{found.name}|{offered_text(found)}")
    return 0


def text(app_name, name):
    app = application(app_name)
    found = app and pyatspi.findDescendant(app, lambda a: a.name == name)
    if not found:
        print(f"nothing named {name}")
        return 1
    print(offered_text(found))
    return 0


def buttons(app_name):
    app = application(app_name)
    if app is None:
        print(f"no application {app_name}")
        return 1
    for found in pyatspi.findAllDescendants(app, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON):
        if not found.getState().contains(pyatspi.STATE_SHOWING):
            continue
        box = found.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(f"{found.name}|{box.x}|{box.y}|{box.width}|{box.height}")
    return 0


if __name__ == "__main__":
    if sys.argv[1] == "listen":
        listen(sys.argv[2])
    elif sys.argv[1] == "texts":
        sys.exit(texts(sys.argv[2]))
    elif sys.argv[1] == "text":
        sys.exit(text(sys.argv[2], sys.argv[3]))
    elif sys.argv[1] == "buttons":
        sys.exit(buttons(sys.argv[2]))
    else:
        sys.exit(group(sys.argv[2]))
