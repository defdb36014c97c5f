#!/usr/bin/env python3
"""Runs steps in headless Chromium over the DevTools protocol (a pipe, no
network port) and prints what happened as JSON.

Usage: browser.py CHROMIUM STEPS_JSON

STEPS_JSON is a list of steps, each one of:
  {"open": URL}                        load a page and wait for it
  {"eval": JS}                         the value of an expression
  {"type": TEXT, "into": SELECTOR}     focus an element, type the text key by key
  {"click": SELECTOR}                  a real mouse click in the element's middle
  {"press": KEY}                       a key such as "Tab" or "Enter"
  {"screenshot": PATH}                 a PNG of the page
  {"wait": JS}                         until the expression is true (5 s at most)
  {"colorScheme": "dark"|"light"}      the colour scheme the pages are told the system has
  {"viewport": [WIDTH, HEIGHT]}        the size of the page's window in CSS pixels
  {"roles": true}                      how many nodes of each role screen readers are given

The output holds "results" (one per step: the value, or null), "errors"
(console errors and uncaught exceptions) and "requests" (every URL the pages
asked for). Standard library only.
"""

import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time


class Browser:
    def __init__(self, executable):
        self.profile = tempfile.mkdtemp(prefix="kv-browser-")
        to_browser_read, self.to_browser = os.pipe()
        self.from_browser, from_browser_write = os.pipe()

        def child_pipes():
            # The protocol pipe is file descriptors 3 (in) and 4 (out). Copied
            # first, so neither end is overwritten by the other.
            reading, writing = os.dup(to_browser_read), os.dup(from_browser_write)
            os.dup2(reading, 3)
            os.dup2(writing, 4)
            os.set_inheritable(3, True)
            os.set_inheritable(4, True)

        self.process = subprocess.Popen(
            [executable, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
             "--no-first-run", "--disable-background-networking", "--disable-component-update",
             "--disable-sync", "--disable-extensions", "--mute-audio", "--hide-scrollbars",
             "--user-data-dir=" + self.profile, "--remote-debugging-pipe",
             "--window-size=1280,900", "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=child_pipes, close_fds=False)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        self.errors = []
        self.requests = []
        self.session = None

    def close(self):
        try:
            self.send("Browser.close", session=False, wait=False)
            self.process.wait(timeout=10)
        except Exception:
            self.process.kill()
            self.process.wait()
        os.close(self.to_browser)
        os.close(self.from_browser)
        shutil.rmtree(self.profile, ignore_errors=True)

    def read_message(self, deadline):
        while b"\0" not in self.buffer:
            if time.monotonic() > deadline:
                raise TimeoutError("the browser did not answer")
            chunk = os.read(self.from_browser, 1 << 16)
            if not chunk:
                raise EOFError("the browser closed the pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def note(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
            self.errors.append("console: " + " ".join(str(a.get("value", a.get("description", "")))
                                                      for a in params.get("args", [])))
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            self.errors.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))
        elif method == "Log.entryAdded" and params.get("entry", {}).get("level") == "error":
            entry = params["entry"]
            self.errors.append("log: " + entry.get("text", "") + " " + entry.get("url", ""))
        elif method == "Network.requestWillBeSent":
            self.requests.append(params.get("request", {}).get("url", ""))
        elif method == "Network.loadingFailed":
            self.errors.append("failed to load: " + params.get("errorText", ""))
        self.events.append(message)

    def send(self, method, params=None, session=True, wait=True, timeout=30):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        if not wait:
            return None
        deadline = time.monotonic() + timeout
        while True:
            answer = self.read_message(deadline)
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError(method + ": " + json.dumps(answer["error"]))
                return answer.get("result", {})
            self.note(answer)

    def wait_for_event(self, method, timeout=30):
        for i, event in enumerate(self.events):
            if event.get("method") == method:
                del self.events[: i + 1]
                return event
        deadline = time.monotonic() + timeout
        while True:
            message = self.read_message(deadline)
            self.note(message)
            if message.get("method") == method:
                self.events.clear()
                return message

    def attach(self):
        target = self.send("Target.createTarget", {"url": "about:blank"}, session=False)
        attached = self.send("Target.attachToTarget", {"targetId": target["targetId"], "flatten": True},
                             session=False)
        self.session = attached["sessionId"]
        for domain in ("Page", "Runtime", "Network", "Log"):
            self.send(domain + ".enable")

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True})
        if "exceptionDetails" in result:
            raise RuntimeError("evaluating " + expression + ": " +
                               result["exceptionDetails"].get("exception", {}).get("description", ""))
        return result.get("result", {}).get("value")

    def key(self, text=None, key=None, code=None, keycode=0):
        base = {"key": key or text, "code": code or "", "windowsVirtualKeyCode": keycode}
        down = dict(base, type="keyDown")
        if text is not None:
            down["text"] = text
        self.send("Input.dispatchKeyEvent", down)
        self.send("Input.dispatchKeyEvent", dict(base, type="keyUp"))

    def run(self, step):
        if "open" in step:
            self.events.clear()
            self.send("Page.navigate", {"url": step["open"]})
            self.wait_for_event("Page.loadEventFired")
            # A load event of the page before may arrive late on a busy
            # machine: the new page counts as open once it is there and whole.
            ready = ("location.href === new URL(%s).href && document.readyState === 'complete'"
                     % json.dumps(step["open"]))
            deadline = time.monotonic() + 10
            while not self.evaluate(ready):
                if time.monotonic() > deadline:
                    raise TimeoutError("opening " + step["open"])
                time.sleep(0.05)
            return None
        if "eval" in step:
            return self.evaluate(step["eval"])
        if "type" in step:
            self.evaluate("document.querySelector(%s).focus()" % json.dumps(step["into"]))
            for character in step["type"]:
                self.key(text=character)
            return None
        if "press" in step:
            codes = {"Tab": 9, "Enter": 13, "End": 35, "Home": 36, "PageDown": 34, "PageUp": 33}
            self.key(key=step["press"], code=step["press"], keycode=codes.get(step["press"], 0),
                     text="\r" if step["press"] == "Enter" else None)
            return None
        if "click" in step:
            box = self.evaluate("(() => { const e = document.querySelector(%s); e.scrollIntoView({block: 'center'});"
                                " const r = e.getBoundingClientRect();"
                                " return [r.left + r.width / 2, r.top + r.height / 2]; })()"
                                % json.dumps(step["click"]))
            for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
                self.send("Input.dispatchMouseEvent", {"type": kind, "x": box[0], "y": box[1],
                                                       "button": "left", "clickCount": 1})
            return None
        if "wait" in step:
            deadline = time.monotonic() + 5
            while not self.evaluate(step["wait"]):
                if time.monotonic() > deadline:
                    raise TimeoutError("waiting for " + step["wait"])
                time.sleep(0.05)
            return True
        if "colorScheme" in step:
            self.send("Emulation.setEmulatedMedia", {"features": [
                {"name": "prefers-color-scheme", "value": step["colorScheme"]}]})
            return None
        if "viewport" in step:
            width, height = step["viewport"]
            self.send("Emulation.setDeviceMetricsOverride", {"width": width, "height": height,
                                                              "deviceScaleFactor": 1, "mobile": False})
            return None
        if "roles" in step:
            self.send("Accessibility.enable")
            nodes = self.send("Accessibility.getFullAXTree")["nodes"]
            roles = {}
            for node in nodes:
                if not node.get("ignored"):
                    role = node.get("role", {}).get("value", "")
                    roles[role] = roles.get(role, 0) + 1
            return roles
        if "screenshot" in step:
            shot = self.send("Page.captureScreenshot", {"format": "png"})
            with open(step["screenshot"], "wb") as out:
                out.write(base64.b64decode(shot["data"]))
            return None
        raise ValueError("unknown step " + json.dumps(step))


def main():
    executable, steps_file = sys.argv[1], sys.argv[2]
    with open(steps_file, encoding="utf-8") as f:
        steps = json.load(f)
    browser = Browser(executable)
    output = {"results": []}
    try:
        browser.attach()
        for step in steps:
            output["results"].append(browser.run(step))
        # Whatever the last step started is reported too.
        time.sleep(0.2)
        browser.send("Runtime.evaluate", {"expression": "0"})
    except Exception as error:  # reported, not raised: the caller shows it
        output["failure"] = "%s: %s" % (type(error).__name__, error)
    finally:
        output["errors"] = browser.errors
        output["requests"] = browser.requests
        browser.close()
    json.dump(output, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
