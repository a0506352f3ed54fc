"""Drives the built app the way an assistive technology does: through the AT-SPI tree,
the keyboard and screenshots. Used by the end-to-end tests in this folder."""

import os
import shutil
import subprocess
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


class StepFailed(AssertionError):
    pass


class App:
    """One run of the app with its own configuration folder (kept across restarts)."""

    def __init__(self, binary, config_home, artifacts, args=()):
        self.binary = binary
        self.config_home = config_home
        self.artifacts = artifacts
        self.args = list(args)
        self.process = None
        self.root = None

    def start(self, timeout=60):
        runtime = tempfile.mkdtemp(prefix="kestvane-run-")
        os.chmod(runtime, 0o700)
        env = dict(os.environ)
        env.update({
            "XDG_CONFIG_HOME": self.config_home,
            "XDG_RUNTIME_DIR": runtime,
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
            "QSG_RENDER_LOOP": "basic",
        })
        env.pop("QT_QPA_PLATFORM", None)
        log = open(os.path.join(self.artifacts, "app.log"), "a")
        self.process = subprocess.Popen([self.binary] + self.args, env=env, stdout=log, stderr=subprocess.STDOUT)
        deadline = time.time() + timeout
        while time.time() < deadline:
            self.root = self._find_application()
            if self.root is not None:
                return self
            if self.process.poll() is not None:
                raise StepFailed("the app exited with status %s" % self.process.returncode)
            time.sleep(0.2)
        raise StepFailed("the app did not appear in the accessibility tree")

    def _find_application(self):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is None:
                continue
            try:
                if app.get_process_id() == self.process.pid:
                    return app
            except gi.repository.GLib.Error:
                continue
        return None

    def quit(self):
        if self.process and self.process.poll() is None:
            self.key("ctrl+q")
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.terminate()
                self.process.wait(timeout=10)
        self.process = None
        self.root = None

    def kill(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    # ---- the tree -------------------------------------------------------------------

    def nodes(self, node=None):
        node = node or self.root
        stack = [node]
        while stack:
            current = stack.pop()
            if current is None:
                continue
            yield current
            try:
                count = current.get_child_count()
            except gi.repository.GLib.Error:
                continue
            for i in reversed(range(count)):
                stack.append(current.get_child_at_index(i))

    @staticmethod
    def describe(node):
        try:
            return "%s %r" % (node.get_role_name(), node.get_name())
        except gi.repository.GLib.Error:
            return "<gone>"

    @staticmethod
    def showing(node):
        states = node.get_state_set()
        return states.contains(Atspi.StateType.SHOWING) and states.contains(Atspi.StateType.VISIBLE)

    def find_all(self, name=None, role=None, showing=True, contains=False):
        found = []
        for node in self.nodes():
            try:
                node_name = node.get_name() or ""
                if name is not None and not (name in node_name if contains else node_name == name):
                    continue
                if role is not None and node.get_role_name() != role:
                    continue
                if showing and not self.showing(node):
                    continue
            except gi.repository.GLib.Error:
                continue
            found.append(node)
        return found

    def wait_for(self, name=None, role=None, timeout=10, contains=False, showing=True):
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = self.find_all(name=name, role=role, contains=contains, showing=showing)
            if found:
                return found[0]
            time.sleep(0.2)
        raise StepFailed("nothing named %r (role %s) appeared" % (name, role))

    def wait_until(self, predicate, what, timeout=10):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if predicate():
                return
            time.sleep(0.2)
        raise StepFailed(what)

    def press(self, name, role="push button", contains=False, timeout=10, showing=True):
        """Presses a control by its Press action. showing=False also finds one that is
        scrolled out of view, as a screen reader's list of controls would."""
        node = self.wait_for(name=name, role=role, contains=contains, timeout=timeout, showing=showing)
        action = node.get_action_iface()
        if action is None or action.get_n_actions() == 0:
            raise StepFailed("%s has no action" % self.describe(node))
        for i in range(action.get_n_actions()):
            if action.get_action_name(i) in ("Press", "press", "click"):
                action.do_action(i)
                return node
        action.do_action(0)
        return node

    # ---- keyboard and pictures ------------------------------------------------------

    def focus_window(self):
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.process.pid), "--name", "Kestvane", "windowfocus", "--sync"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)
        subprocess.run(["xdotool", "search", "--pid", str(self.process.pid), "windowfocus", "--sync"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)

    def key(self, keys):
        self.focus_window()
        subprocess.run(["xdotool", "key", "--clearmodifiers", keys], check=True, timeout=10)

    def type_text(self, text):
        self.focus_window()
        subprocess.run(["xdotool", "type", "--delay", "20", text], check=True, timeout=30)

    def screenshot(self, name):
        path = os.path.join(self.artifacts, name + ".png")
        subprocess.run(["import", "-window", "root", path], check=False, timeout=20,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return path


def new_config_home():
    return tempfile.mkdtemp(prefix="kestvane-config-")


def artifacts_dir(test_name):
    base = os.environ.get("KESTVANE_E2E_ARTIFACTS", os.path.join(tempfile.gettempdir(), "kestvane-e2e"))
    path = os.path.join(base, test_name)
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path
