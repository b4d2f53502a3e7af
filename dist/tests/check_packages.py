#!/usr/bin/env python3
"""Installs the Debian packages the `package` target made into a throw-away root and checks them: their
files, the desktop integration, the client started from there, the server started from its unit's
ExecStart line, and lintian. Builds nothing; exits 77 (skipped) where dpkg is absent or no packages were
made.

usage: check_packages.py PACKAGE_DIR
"""
import glob
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
PACKAGES = ["corvane", "corvanet-server", "corvane-tools"]
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]
failures = []


def fail(message):
    failures.append(message)
    print("FAILED: " + message, file=sys.stderr)


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, **kwargs)


def find_packages(package_dir):
    found = {}
    for name in PACKAGES:
        debs = glob.glob(os.path.join(package_dir, f"{name}_*.deb"))
        if len(debs) != 1:
            return None
        found[name] = debs[0]
    return found


def install(root, debs):
    """Unpacks into ROOT with a database of its own; the maintainer scripts are checked, not run: they would
    make users on this machine."""
    for d in ["var/lib/dpkg/info", "var/lib/dpkg/updates", "var/log"]:
        os.makedirs(os.path.join(root, d), exist_ok=True)
    open(os.path.join(root, "var/lib/dpkg/status"), "w").close()
    result = run(["dpkg", f"--root={root}", "--force-not-root", "--force-depends", "--unpack"] + list(debs.values()))
    if result.returncode != 0:
        sys.exit(f"dpkg --unpack failed:\n{result.stdout}{result.stderr}")
    # Configuring would put the conffiles in place; unpacked they wait beside their names.
    for directory, _, names in os.walk(os.path.join(root, "etc")):
        for name in names:
            if name.endswith(".dpkg-new"):
                os.rename(os.path.join(directory, name), os.path.join(directory, name[: -len(".dpkg-new")]))


def package_files(deb):
    listing = run(["dpkg-deb", "--contents", deb]).stdout.splitlines()
    return [line.split(None, 5)[5].split(" -> ")[0].lstrip(".") for line in listing]


def check_contents(debs):
    expected = {
        "corvane": ["/usr/games/corvane98", "/usr/share/games/corvane/Standard.Set",
                    "/usr/share/games/corvane/UnitNames.txt", "/usr/share/games/corvane/Borelia.Map",
                    "/usr/share/games/corvane/Tutorial.Sav", "/usr/share/applications/de.tessarine.corvane.desktop",
                    "/usr/share/metainfo/de.tessarine.corvane.metainfo.xml", "/usr/share/mime/packages/corvane.xml",
                    "/usr/share/man/man6/corvane98.6.gz", "/usr/share/doc/corvane/copyright"]
        + [f"/usr/share/icons/hicolor/{s}x{s}/apps/corvane.png" for s in ICON_SIZES],
        "corvanet-server": ["/usr/sbin/corvanet-server", "/etc/corvanet/corvanet-server.conf",
                            "/usr/lib/systemd/system/corvanet-server.service", "/usr/share/corvanet-server/Borelia.Map",
                            "/usr/share/corvanet-server/UnitNames.txt", "/usr/share/man/man8/corvanet-server.8.gz",
                            "/usr/share/doc/corvanet-server/copyright"],
        "corvane-tools": ["/usr/bin/cvtool", "/usr/share/man/man1/cvtool.1.gz",
                          "/usr/share/doc/corvane-tools/copyright"],
    }
    # What the game directory of a build holds besides the game: libraries, tests, the build's files.
    foreign = re.compile(r"\.a$|_tests?$|/assetgen$|CMake|\.cmake$|/(setup|patch)$|Scoutlamp\.exe$")
    for name, deb in debs.items():
        files = package_files(deb)
        for path in expected[name]:
            if path not in files:
                fail(f"{name} lacks {path}")
        for path in files:
            if foreign.search(path):
                fail(f"{name} carries {path}, which is no part of it")
    control = {n: run(["dpkg-deb", "--field", d]).stdout for n, d in debs.items()}
    for name, fields in control.items():
        depends = re.search(r"^Depends: (.*)$", fields, re.M)
        if not depends or "libc6" not in depends.group(1):
            fail(f"{name} has no dependencies computed from its program: {fields}")
    if "libqt6widgets6" not in control["corvane"] or "adduser" not in control["corvanet-server"]:
        fail("corvane must depend on Qt's widgets and corvanet-server on adduser")
    if re.search(r"libqt6", control["corvanet-server"] + control["corvane-tools"]):
        fail("the server or the toolkit depends on Qt")


def check_server_control(root, deb):
    info = os.path.join(root, "var/lib/dpkg/info")
    for script in ["postinst", "postrm"]:
        path = os.path.join(info, f"corvanet-server.{script}")
        if not os.access(path, os.X_OK) or run(["sh", "-n", path]).returncode != 0:
            fail(f"corvanet-server's {script} is missing or no valid shell script")
    with open(os.path.join(info, "corvanet-server.postinst")) as f:
        postinst = f.read()
    if "adduser --system" not in postinst or "/var/lib/corvanet" not in postinst:
        fail("corvanet-server's postinst makes no system user and state directory")
    conffiles = run(["dpkg-deb", "--info", deb, "conffiles"]).stdout.split()
    if "/etc/corvanet/corvanet-server.conf" not in conffiles:
        fail(f"the server's configuration is no conffile: {conffiles}")


def check_desktop(root):
    share = os.path.join(root, "usr/share")
    result = run(["desktop-file-validate", os.path.join(share, "applications/de.tessarine.corvane.desktop")])
    if result.returncode != 0 or result.stdout.strip():
        fail(f"desktop-file-validate: {result.stdout}{result.stderr}")
    result = run(["appstreamcli", "validate", "--no-net", "--explain",
                  os.path.join(share, "metainfo/de.tessarine.corvane.metainfo.xml")])
    if result.returncode != 0:
        fail(f"appstreamcli validate: {result.stdout}{result.stderr}")
    # A saved game is our type, and the menu entry opens it.
    mime = os.path.join(root, "mime")
    shutil.copytree(os.path.join(share, "mime"), mime)
    if run(["update-mime-database", mime]).returncode == 0:
        with open(os.path.join(mime, "globs2")) as f:
            globs = f.read()
        for pattern, kind in [("*.Sav", "application/x-corvane-saved-game"),
                              ("*.Map", "application/x-corvane-battlefield")]:
            if not re.search(rf"^\d+:{re.escape(kind)}:{re.escape(pattern)}:cs", globs, re.M):
                fail(f"{pattern} is not {kind} in the MIME database: {globs}")
    with open(os.path.join(share, "applications/de.tessarine.corvane.desktop")) as f:
        if "application/x-corvane-saved-game" not in f.read():
            fail("the desktop entry does not open saved games")


def check_client(root, scratch):
    client = os.path.join(root, "usr/games/corvane98")
    result = run([client, "--help"])
    if result.returncode != 0 or "Usage: corvane98" not in result.stdout:
        fail(f"corvane98 --help: {result.returncode} {result.stdout}{result.stderr}")
    # Started from the root's /usr/games it must find the data in the root's /usr/share/games/corvane: the
    # main window then publishes its title, which it cannot do without the graphic set.
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=scratch, XDG_CONFIG_HOME=f"{scratch}/config",
               XDG_DATA_HOME=f"{scratch}/data", XDG_RUNTIME_DIR=f"{scratch}/run", XDG_STATE_HOME=f"{scratch}/state")
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    published = os.path.join(env["XDG_RUNTIME_DIR"], "corvane-windows")
    process = subprocess.Popen([client], env=env, cwd=scratch, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    try:
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and process.poll() is None:
            if os.path.isdir(published) and any(n.endswith(".sock") for n in os.listdir(published)):
                break
            time.sleep(0.2)
        else:
            output = process.stdout.read().decode(errors="replace") if process.poll() is not None else ""
            fail(f"corvane98 did not come up from {root}/usr/games (exit {process.poll()}): {output}")
    finally:
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
        process.wait(timeout=30)


def server_command(root, scratch):
    with open(os.path.join(root, "usr/lib/systemd/system/corvanet-server.service")) as f:
        unit = f.read()
    for hardening in ["User=corvanet", "ProtectSystem=strict", "NoNewPrivileges=yes", "StateDirectory=corvanet"]:
        if hardening not in unit:
            fail(f"the unit lost {hardening}")
    exec_start = re.search(r"^ExecStart=(.*)$", unit, re.M).group(1).split()
    # The unit's paths lie in the root; the state and the port are this test's.
    command = [root + word if word.startswith("/") and os.path.exists(root + word) else word for word in exec_start]
    # The battlefields are found under the program's own prefix, as in /usr.
    return command + ["--data", f"{scratch}/state", "--listen", "127.0.0.1:0", "--password-cost", "minimal"]


def check_server(root, scratch):
    command = server_command(root, scratch)
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        line = process.stderr.readline()
        match = re.search(r"listening address=127\.0\.0\.1:(\d+)", line)
        if not match:
            fail(f"{' '.join(command)} did not listen: {line}{process.stderr.read() if process.poll() else ''}")
            return
        if "battlefields=6" not in line:
            fail(f"the server did not find the shipped battlefields in {root}: {line}")
        with socket.create_connection(("127.0.0.1", int(match.group(1))), timeout=10) as s:
            s.sendall(b"HELLO Corvane Version 1.81i,42,German\r\n")
            reply = s.makefile("rb").readline().strip()
        if reply != b"OK":
            fail(f"the server answered the greeting with {reply!r}")
    finally:
        process.send_signal(signal.SIGTERM)
        process.wait(timeout=30)


def check_lintian(debs):
    result = run(["lintian", "--allow-root", "--fail-on", "error"] + list(debs.values()))
    print(result.stdout)
    if result.returncode != 0:
        fail(f"lintian found errors:\n{result.stdout}{result.stderr}")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    if not shutil.which("dpkg") or not shutil.which("dpkg-deb"):
        print("dpkg is not installed: skipped")
        sys.exit(SKIPPED)
    debs = find_packages(sys.argv[1])
    if debs is None:
        print(f"no packages in {sys.argv[1]}: build the package target first (scripts/test.sh does)")
        sys.exit(SKIPPED)
    with tempfile.TemporaryDirectory(prefix="corvane-packages-") as scratch:
        root = os.path.join(scratch, "root")
        install(root, debs)
        check_contents(debs)
        check_server_control(root, debs["corvanet-server"])
        check_desktop(root)
        check_client(root, scratch)
        check_server(root, scratch)
    if shutil.which("lintian"):
        check_lintian(debs)
    else:
        fail("lintian is not installed")
    if failures:
        sys.exit(f"{len(failures)} checks failed")
    print("the packages install, start and pass lintian")


if __name__ == "__main__":
    main()
