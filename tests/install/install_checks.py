#!/usr/bin/env python3
"""Checks on what `cmake --install` of a build tree lays out under a prefix.

Each check installs the build tree into a fresh temporary prefix of its own and removes it
afterwards. Usage: install_checks.py CHECK --build DIR --source DIR --version X.Y.Z
where CHECK is layout, validate, installed-scene, build-tree-scene or installed-app.
"""

import argparse
import contextlib
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

APP_ID = "net.kestvane.Storefront"
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256, 512]
SKIP = 77  # CTest's SKIP_RETURN_CODE for these tests
PRODUCT = "VARO SERIES BOXY GRAPHIC TEE"


class CheckFailed(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise CheckFailed(message)


@contextlib.contextmanager
def staged_install(build_dir):
    prefix = tempfile.mkdtemp(prefix="kestvane-install-")
    try:
        result = subprocess.run(["cmake", "--install", build_dir, "--prefix", prefix],
                                capture_output=True, text=True)
        expect(result.returncode == 0, "cmake --install failed:\n" + result.stdout + result.stderr)
        yield prefix
    finally:
        shutil.rmtree(prefix, ignore_errors=True)


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    expect(header[:8] == b"\x89PNG\r\n\x1a\n" and header[12:16] == b"IHDR", f"{path} is not a PNG")
    return struct.unpack(">II", header[16:24])


def read_desktop_entry(path):
    entry = {}
    with open(path, encoding="utf-8") as f:
        in_main_group = False
        for line in f:
            line = line.strip()
            if line.startswith("["):
                in_main_group = line == "[Desktop Entry]"
            elif in_main_group and "=" in line and not line.startswith("#"):
                key, value = line.split("=", 1)
                entry[key.strip()] = value.strip()
    return entry


def expected_files(source_dir):
    files = [
        "bin/kestvane",
        "bin/kestvane-scene",
        f"share/applications/{APP_ID}.desktop",
        f"share/metainfo/{APP_ID}.metainfo.xml",
        f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
    ]
    files += [f"share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png" for n in ICON_SIZES]
    loose = os.path.join(source_dir, "resources", "files")
    for root, _, names in os.walk(loose):
        for name in names:
            relative = os.path.relpath(os.path.join(root, name), loose)
            files.append(os.path.join("share/kestvane/resources", relative))
    return files


def check_layout(args):
    with staged_install(args.build) as prefix:
        missing = [f for f in expected_files(args.source) if not os.path.isfile(os.path.join(prefix, f))]
        expect(not missing, "not installed: " + ", ".join(missing))
        for program in ("bin/kestvane", "bin/kestvane-scene"):
            expect(os.access(os.path.join(prefix, program), os.X_OK), f"{program} is not executable")
        for n in ICON_SIZES:
            icon = os.path.join(prefix, f"share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png")
            expect(png_size(icon) == (n, n), f"the {n}x{n} icon is {png_size(icon)}")

        # The three files must name each other and the program.
        entry = read_desktop_entry(os.path.join(prefix, f"share/applications/{APP_ID}.desktop"))
        expect(entry.get("Icon") == APP_ID, f"desktop entry Icon is {entry.get('Icon')!r}")
        expect(entry.get("Exec", "").split()[0] == "kestvane", f"desktop entry Exec is {entry.get('Exec')!r}")
        component = ElementTree.parse(os.path.join(prefix, f"share/metainfo/{APP_ID}.metainfo.xml")).getroot()
        expect(component.findtext("id") == APP_ID, f"metainfo id is {component.findtext('id')!r}")
        launchable = component.findtext("launchable[@type='desktop-id']")
        expect(launchable == f"{APP_ID}.desktop", f"metainfo launchable is {launchable!r}")
        releases = component.findall("releases/release")
        expect(releases and releases[0].get("version") == args.version,
               f"newest release is {releases[0].get('version') if releases else None}, project is {args.version}")
        image = component.find("screenshots/screenshot/image")
        expect(image is not None and image.text.startswith("https://"), "screenshot image must be an https URL")
        shot = png_size(os.path.join(args.source, "resources/desktop/screenshots/main.png"))
        expect((int(image.get("width")), int(image.get("height"))) == shot,
               f"metainfo gives the screenshot as {image.get('width')}x{image.get('height')}, the file is {shot}")
    return 0


def check_validate(args):
    tools = {"desktop-file-validate": shutil.which("desktop-file-validate"),
             "appstreamcli": shutil.which("appstreamcli")}
    if not all(tools.values()):
        missing = [name for name, path in tools.items() if not path]
        print("skipped: not installed: " + ", ".join(missing) + " (Debian: desktop-file-utils, appstream)")
        return SKIP
    with staged_install(args.build) as prefix:
        commands = [
            [tools["desktop-file-validate"], os.path.join(prefix, f"share/applications/{APP_ID}.desktop")],
            [tools["appstreamcli"], "validate", "--no-net", "--explain",
             os.path.join(prefix, f"share/metainfo/{APP_ID}.metainfo.xml")],
        ]
        for command in commands:
            result = subprocess.run(command, capture_output=True, text=True)
            print(" ".join(os.path.basename(c) for c in command[:2]), "->", result.returncode)
            print(result.stdout + result.stderr)
            expect(result.returncode == 0, f"{os.path.basename(command[0])} rejected the installed file")
            if command[0] == tools["desktop-file-validate"]:
                # It exits 0 on warnings; a warning is still a fault here.
                expect("warning:" not in result.stdout, "desktop-file-validate warns")
    return 0


def diffuse_sources(scene):
    """Every material's diffuse entry in the scene tool's JSON."""
    found = []

    def walk(node):
        material = (node.get("geometry") or {}).get("material")
        if material and "diffuse" in material:
            found.append(material["diffuse"])
        for child in node.get("children", []):
            walk(child)

    walk(scene["root"])
    return found


def run_scene_tool(program, working_dir):
    environment = {k: v for k, v in os.environ.items() if k != "KESTVANE_RESOURCES_DIR"}
    environment.setdefault("QT_QPA_PLATFORM", "offscreen")
    result = subprocess.run([program, "--product", PRODUCT, "--json"], cwd=working_dir, env=environment,
                            capture_output=True, text=True)
    expect(result.returncode == 0, f"{program} failed ({result.returncode}):\n{result.stderr}")
    return json.loads(result.stdout)


def expect_file_textures_under(scene, folder):
    # Plain-coloured parts (ribbing, trims) have no texture; the garment's fabric must come
    # from a loose file, and every loose file from `folder`.
    diffuse = diffuse_sources(scene)
    from_files = [entry for entry in diffuse if entry.get("source") == "file"]
    expect(from_files, "no diffuse texture comes from a loose file: " + json.dumps(diffuse))
    folder = os.path.realpath(folder) + os.sep
    for entry in from_files:
        path = os.path.realpath(entry.get("path", ""))
        expect(path.startswith(folder), f"texture {path} is not under {folder}")


def check_installed_scene(args):
    with staged_install(args.build) as prefix, tempfile.TemporaryDirectory() as elsewhere:
        scene = run_scene_tool(os.path.join(prefix, "bin/kestvane-scene"), elsewhere)
        expect_file_textures_under(scene, os.path.join(prefix, "share/kestvane/resources"))
    return 0


def check_installed_app(args):
    # The installed app, started elsewhere with a store of its own, goes through every
    # screen and sheet (its --self-test) without a QML warning.
    if not os.environ.get("DISPLAY"):
        print("skipped: needs an X server (DISPLAY); tools/test.sh starts one")
        return SKIP
    with staged_install(args.build) as prefix, tempfile.TemporaryDirectory() as elsewhere:
        environment = {k: v for k, v in os.environ.items() if k not in ("KESTVANE_RESOURCES_DIR", "QT_QPA_PLATFORM")}
        environment["XDG_CONFIG_HOME"] = os.path.join(elsewhere, "config")
        result = subprocess.run([os.path.join(prefix, "bin/kestvane"), "--self-test"], cwd=elsewhere,
                                env=environment, capture_output=True, text=True, timeout=100)
        print(result.stdout[-2000:] + result.stderr[-2000:])
        expect(result.returncode == 0, f"the installed app's self-test failed ({result.returncode})")
    return 0


def check_build_tree_scene(args):
    with tempfile.TemporaryDirectory() as elsewhere:
        scene = run_scene_tool(os.path.join(args.build, "tools/scene/kestvane-scene"), elsewhere)
        expect_file_textures_under(scene, os.path.join(args.source, "resources/files"))
    return 0


CHECKS = {
    "layout": check_layout,
    "validate": check_validate,
    "installed-scene": check_installed_scene,
    "build-tree-scene": check_build_tree_scene,
    "installed-app": check_installed_app,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("check", choices=CHECKS)
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--version", required=True)
    args = parser.parse_args()
    try:
        return CHECKS[args.check](args)
    except CheckFailed as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
