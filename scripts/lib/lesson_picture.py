"""Drives the browser site in headless Chromium to a solved maze with its numbers, on a page
the size of a classroom projector's picture (1920 by 1080), and saves what the page shows.

scripts/lesson-picture.sh runs this with Debian's python3 (python3-selenium, chromium-driver).
It serves the site from 127.0.0.1, opens it with ?seed=42 and goes from the intro through the
menu and the parameter screen ("Normaal", "Snel", "Prim's") to the solved maze the way a
keyboard user's buttons do: each control is found by its name in the program's own
description of its screen and pressed with Module.tarvoClick at its centre. Every wait is for
something the page was told or shows, with a generous limit, and fails loudly.
"""
import argparse
import base64
import functools
import http.server
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

SEED = 42
SIZE = (1920, 1080)
LIMIT = 60  # seconds for any one wait
# The choices the picture shows: group and name of each box on the parameter screen.
CHOICES = (("Grootte", "Normaal"), ("Tempo", "Snel"), ("Algoritme", "Prim's"))


class Failure(Exception):
    pass


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def wait(driver, script, what, *args):
    deadline = time.monotonic() + LIMIT
    while True:
        answer = driver.execute_script(script, *args)
        if answer:
            return answer
        if time.monotonic() > deadline:
            raise Failure("waited in vain for " + what)
        time.sleep(0.05)


def described(driver):
    return driver.execute_script("return window.tarvoAccess && window.tarvoAccess.shown();")


def press(driver, name, group=""):
    """Clicks the control of the screen described that has this name (and group)."""
    description = wait(driver, "return window.tarvoAccess && window.tarvoAccess.shown();", "a description")
    for control in description["controls"]:
        if control["name"] == name and control.get("group", "") == group:
            x, y = control["x"] + control["w"] // 2, control["y"] + control["h"] // 2
            driver.execute_script("Module.tarvoClick(arguments[0], arguments[1]);", x, y)
            return control
    raise Failure("no control %r on the screen %s" % (name, description["name"]))


def to_screen(driver, name):
    """Presses a button and waits for the description of the screen it leads to."""
    before = described(driver)["screen"]
    press(driver, name)
    wait(driver, "var d = window.tarvoAccess.shown(); return d.screen !== arguments[0];",
         "the screen after " + name, before)
    return described(driver)


def canvas(driver):
    return driver.execute_script("return document.getElementById('tarvo').toDataURL('image/png');")


def make(site, out, chromedriver):
    server = serve(site)
    options = Options()
    for argument in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--hide-scrollbars",
                     "--window-size=%d,%d" % SIZE, "--no-first-run", "--disable-extensions"):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service(executable_path=chromedriver), options=options)
    try:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": SIZE[0], "height": SIZE[1], "deviceScaleFactor": 1, "mobile": False})
        driver.get("http://127.0.0.1:%d/index.html?seed=%d" % (server.server_address[1], SEED))
        wait(driver, "var d = window.tarvoAccess && window.tarvoAccess.shown(); return d && d.controls.length > 0;",
             "the intro")
        to_screen(driver, described(driver)["controls"][0]["name"])  # (the intro's one button)
        to_screen(driver, "Genereer doolhof")
        for group, name in CHOICES:
            box = [c for c in described(driver)["controls"] if c["name"] == name and c.get("group") == group]
            if not box:
                raise Failure("no box %s in %s" % (name, group))
            if not box[0]["checked"]:
                press(driver, name, group)
                wait(driver, "var name = arguments[0], group = arguments[1];"
                     " return window.tarvoAccess.shown().controls.some(function (c) {"
                     " return c.name === name && c.group === group && c.checked; });",
                     "%s checked" % name, name, group)
        to_screen(driver, "Genereer")
        wait(driver, "var m = window.tarvoAccess.shown().maze; return m && m.phase === 'opgelost';", "the solved maze")
        # The solved maze's route shows once its last pass has drawn it: the canvas holds still.
        before = canvas(driver)
        deadline = time.monotonic() + LIMIT
        while True:
            time.sleep(0.2)
            now = canvas(driver)
            if now == before:
                break
            if time.monotonic() > deadline:
                raise Failure("the solved maze does not hold still")
            before = now
        if not driver.execute_script("var n = document.getElementById('numbers'); return !n.hidden && n.open;"):
            raise Failure("the numbers are not shown open at %dx%d" % SIZE)
        shot = driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})["data"]
        with open(out, "wb") as picture:
            picture.write(base64.b64decode(shot))
    finally:
        driver.quit()
        server.shutdown()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--chromedriver", default="/usr/bin/chromedriver")
    args = parser.parse_args()
    try:
        make(args.site, args.out, args.chromedriver)
    except Failure as failure:
        raise SystemExit("lesson picture: %s" % failure)


if __name__ == "__main__":
    main()
