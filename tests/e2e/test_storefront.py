#!/usr/bin/python3
"""A shopper's first visits, driven only through the accessibility tree, the keyboard and
screenshots. Each step's screenshot stays in the artifacts folder; a failing run leaves
them for a person to look at."""

import subprocess
import sys
import time

from kestvane_driver import App, Atspi, StepFailed, artifacts_dir, new_config_home

CATEGORIES = ["TOPS", "HOODIES", "OUTERWEAR", "BOTTOMS", "FOOTWEAR", "BAGS", "ACCESSORIES"]


def shelf_counts(app):
    """The count texts of the shelves on screen ("1 ITEM", "3 ITEMS")."""
    return [n.get_name() for n in app.find_all(role="label")
            if n.get_name().endswith(" ITEM") or n.get_name().endswith(" ITEMS")]


def shelves_seen_while_scrolling(app, node_inside):
    """The shelf titles met while scrolling the catalog from top to bottom with the wheel
    (shelves below the fold are built as they come into view)."""
    extents = node_inside.get_component_iface().get_extents(Atspi.CoordType.SCREEN)
    x = extents.x + extents.width // 2
    y = extents.y + 300
    seen = []
    for _ in range(40):
        for node in app.find_all(role="label"):
            name = node.get_name()
            if name in CATEGORIES and name not in seen:
                seen.append(name)
        if len(seen) == len(CATEGORIES):
            break
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "5"], check=True, timeout=10)
        time.sleep(0.15)
    for _ in range(40):
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "4"], check=False, timeout=10)
    return seen


def click_on(app, node):
    extents = node.get_component_iface().get_extents(Atspi.CoordType.SCREEN)
    x = extents.x + extents.width // 2
    y = extents.y + extents.height // 2
    app.focus_window()
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True, timeout=10)


def main(binary):
    artifacts = artifacts_dir("storefront")
    config = new_config_home()
    step_number = [0]
    app = App(binary, config, artifacts)

    def step(name):
        step_number[0] += 1
        print("step %d: %s" % (step_number[0], name), flush=True)
        app.screenshot("%02d-%s" % (step_number[0], name.replace(" ", "-")))

    try:
        app.start()
        # First run: the gate, then the home screen as a guest.
        app.wait_for("BROWSE AS GUEST", role="push button", timeout=15)
        step("first-run gate")
        app.press("BROWSE AS GUEST")
        app.wait_for("VIEW COLLECTION", role="push button")
        step("home")

        # The collection pill opens the catalog with its seven shelves.
        app.press("COLLECTION 001")
        search = app.wait_for("SEARCH COLLECTION...", timeout=10)
        step("catalog")
        app.focus_window()
        seen = shelves_seen_while_scrolling(app, search)
        if seen != CATEGORIES:
            raise StepFailed("the catalog's shelves are %s" % seen)

        # A search for "hoodie": one shelf of two.
        click_on(app, app.wait_for("SEARCH COLLECTION..."))
        app.type_text("hoodie")
        app.wait_until(lambda: shelf_counts(app) == ["2 ITEMS"],
                       "searching hoodie shows %s" % shelf_counts(app), timeout=10)
        step("search hoodie")
        app.press("Clear search")
        app.wait_until(lambda: len(shelf_counts(app)) > 1, "clearing the search brings back the shelves")

        # ALERT on a card: the toast and the bell badge.
        app.press("ALERT")
        toast = app.wait_for("SAVED ", role="alert", contains=True)
        first_alert = toast.get_name()
        app.wait_for("Saved drop alerts, 1", role="push button")
        step("alert saved")

        # The detail sheet of a product saves size L and closes.
        app.press("3D INSPECT")
        app.wait_for("NOTIFY ON DROP — COMING SOON", role="push button", timeout=10)
        app.press("L", showing=False)  # the size grid is below the fold
        app.press("NOTIFY ON DROP — COMING SOON")
        app.wait_for("(L) FOR DROP ALERT", role="alert", contains=True)
        app.wait_until(lambda: not app.find_all("NOTIFY ON DROP — COMING SOON", role="push button"),
                       "the detail sheet did not close")
        app.wait_for("Saved drop alerts, 2", role="push button")
        step("detail saved L")

        # The drawer lists both alerts.
        app.press("Open menu")
        app.wait_until(lambda: len(app.find_all(role="list item")) == 2,
                       "the drawer lists %d alerts" % len(app.find_all(role="list item")))
        listed = sorted(n.get_name() for n in app.find_all(role="list item"))
        step("drawer")
        app.key("Escape")
        app.wait_for("Open menu", role="push button")

        # Light mode from the header.
        app.press("Switch to light mode")
        app.wait_for("Switch to dark mode", role="push button")
        step("light mode")

        # Quit and start again: the alerts and the mode are restored.
        app.quit()
        app.start()
        app.wait_for("Switch to dark mode", role="push button", timeout=15)
        app.wait_for("Saved drop alerts, 2", role="push button")
        app.press("Open menu")
        app.wait_until(lambda: sorted(n.get_name() for n in app.find_all(role="list item")) == listed,
                       "after a restart the drawer lists %s" % [n.get_name() for n in app.find_all(role="list item")])
        step("restored after restart")
        app.key("Escape")

        # Back to dark mode, which also survives a restart.
        app.press("Switch to dark mode")
        app.wait_for("Switch to light mode", role="push button")
        app.quit()
        app.start()
        app.wait_for("Switch to light mode", role="push button", timeout=15)
        step("dark mode restored")
        app.quit()
        print("first alert:", first_alert)
        print("PASS")
        return 0
    except StepFailed as failure:
        app.screenshot("failure")
        print("FAIL:", failure)
        print("screenshots in", artifacts)
        return 1
    finally:
        app.kill()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
