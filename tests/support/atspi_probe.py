"""What a screen reader hears from a running program over AT-SPI.

  atspi_probe.py listen FILE      appends the text caret, selection and focus
                                  events of every application to FILE
  atspi_probe.py group APP        prints, for each radio button of APP, its
                                  name, its relations and its ancestors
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
        out.write(f"event {event.type} {describe(event.source)} {event.detail1}{extra}\n")

    for kind in ("object:text-caret-moved", "object:text-selection-changed",
                 "object:state-changed:focused"):
        pyatspi.Registry.registerEventListener(on_event, kind)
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


if __name__ == "__main__":
    if sys.argv[1] == "listen":
        listen(sys.argv[2])
    else:
        sys.exit(group(sys.argv[2]))
