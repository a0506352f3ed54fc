#!/usr/bin/python3
"""Drives the real app through the accessibility tree: names, roles and Press actions of the
shell's controls must reach AT-SPI. Run inside a D-Bus session on an X display."""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi


def walk(node):
    yield node
    for child in node:
        yield from walk(child)


def find(app, name, role=None, timeout=5.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        for node in walk(app):
            if node.name == name and (role is None or node.getRoleName() == role):
                return node
        time.sleep(0.1)
    return None


def press(app, name):
    node = find(app, name, 'push button')
    if node is None:
        fail(f'no button named {name!r}')
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == 'Press':
            action.doAction(i)
            return
    fail(f'{name!r} has no Press action')


def key(proc, keys):
    """Types keys into the app's window (X focus first: without a window manager typed keys
    are lost otherwise)."""
    # Qt keeps small helper windows of its own; the visible one is the app's.
    subprocess.run(['xdotool', 'search', '--sync', '--onlyvisible', '--pid', str(proc.pid), '--name', 'Kestvane',
                    'windowfocus', '--sync'], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)
    subprocess.run(['xdotool', 'key', '--clearmodifiers', keys], check=True, timeout=10)


def fail(message):
    print('FAIL:', message)
    sys.exit(1)


def main():
    executable = sys.argv[1]
    env = dict(os.environ)
    env['QT_LINUX_ACCESSIBILITY_ALWAYS_ON'] = '1'
    env['XDG_CONFIG_HOME'] = tempfile.mkdtemp()
    runtime = tempfile.mkdtemp()
    os.chmod(runtime, 0o700)
    env['XDG_RUNTIME_DIR'] = runtime
    proc = subprocess.Popen([executable], env=env)
    try:
        app = None
        for _ in range(600):  # up to a minute on a loaded machine
            for candidate in pyatspi.Registry.getDesktop(0):
                if candidate is not None and candidate.name == 'Kestvane':
                    app = candidate
            if app:
                break
            time.sleep(0.1)
        if app is None:
            fail('the app never reached the accessibility tree')

        # First run: the gate, then the main screen.
        press(app, 'BROWSE AS GUEST')
        for name in ('Open menu', 'Switch to light mode', 'Saved drop alerts, 0', 'LOOKBOOK', 'COLLECTION 001'):
            if find(app, name, 'push button') is None:
                fail(f'no header button {name!r}')

        press(app, 'Switch to light mode')
        if find(app, 'Switch to dark mode', 'push button') is None:
            fail('the mode switch did not rename itself')

        press(app, 'Open menu')
        if find(app, '0 SAVED', 'label') is None:
            fail('the drawer shows no alert count')
        if find(app, "No drop alerts saved yet.\nTap 'ALERT' on any piece to be notified when it drops.", 'label') is None:
            fail('the drawer shows no empty text')
        # Covered by the drawer, the header leaves the tree.
        if find(app, 'Open menu', 'push button', timeout=0.5) is not None:
            fail('the covered header is still offered')

        press(app, 'JOIN THE WAITLIST')
        if find(app, 'Waitlist', 'dialog') is None:
            fail('the waitlist sheet did not open')
        key(proc, 'Escape')
        if find(app, 'Open menu', 'push button') is None:
            fail('the sheet did not close')
        print('PASS')
    finally:
        proc.terminate()
        proc.wait(timeout=10)


if __name__ == '__main__':
    main()
