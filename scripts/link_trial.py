#!/usr/bin/env python3
"""The application's first minutes on a site over an emulated link (scripts/linkemu.sh): the
application, started as a user starts it (a fresh data folder, file logging on, under its own
X server), on side a; Tolmar and Varnello processors and a VA232 gateway (test_peer_host) and
Raruzoviru processors (tests/common/ZHTTPTestPeer.py) on side b. Every sample it reads the
device cache (Devices.xml), the open descriptors and the resident memory of the application;
at the end it prints one JSON line of figures. Needs root.

  link_trial.py --app APP --peer-host test_peer_host --loss 5 --delay 100 --jitter 30 --seconds 90
"""
import argparse
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
TOLMAR_PORT, VARNELLO_TCP, VARNELLO_UDP, VA232_PORT, RARUZOVIRU_PORT = 19153, 10001, 10002, 1500, 50505


def tolmar_host(i):
    return "10.84.0.%d" % (10 + i)


def varnello_host(i):
    return "10.84.0.%d" % (30 + i)


def raruzoviru_host(i):
    return "10.84.0.%d" % (50 + i)


def raruzoviru_mac(i):
    return "02:1A:2B:3C:84:%02X" % i


def run(*command):
    subprocess.run(command, check=True)


class PeerHost:
    def __init__(self, netns, program):
        self.process = subprocess.Popen(["ip", "netns", "exec", netns, program], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline().strip()
        if not answer.startswith("ok"):
            raise RuntimeError("peer host: %s -> %s" % (line, answer))
        return answer

    def close(self):
        try:
            self.send("quit")
        except (RuntimeError, BrokenPipeError):
            pass
        self.process.wait(timeout=10)


def announce_raruzoviru(netns, count):
    """Each Raruzoviru processor announces its service from its own address every second."""
    script = (
        "import socket, sys, time\n"
        "count = int(sys.argv[1])\n"
        "sockets = []\n"
        "for i in range(count):\n"
        "    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)\n"
        "    s.bind(('10.84.0.%d' % (50 + i), 0))\n"
        "    sockets.append(s)\n"
        "while True:\n"
        "    for i, s in enumerate(sockets):\n"
        "        host = '10.84.0.%d' % (50 + i)\n"
        "        text = '<RaruzoviruDSP id=\"%d\" name=\"RARUZOVIRU_DSP-02:1A:2B:3C:84:%02X-%s\" port=\"443\"/>' % (i, i, host)\n"
        "        s.sendto(text.encode(), ('10.84.0.1', PORT))\n"
        "    time.sleep(1)\n").replace("PORT", str(RARUZOVIRU_PORT))
    return subprocess.Popen(["ip", "netns", "exec", netns, sys.executable, "-c", script, str(count)])


def device_cache_hosts(path):
    """The addresses the device cache holds."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError:
        return None
    return set(re.findall(r"10\.84\.0\.\d+", text)), text.count("<DEVICE")


def proc_figures(pid):
    try:
        fds = len(os.listdir("/proc/%d/fd" % pid))
        with open("/proc/%d/status" % pid) as f:
            rss = next(int(line.split()[1]) for line in f if line.startswith("VmRSS:"))
        return fds, rss
    except (OSError, StopIteration):
        return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--peer-host", required=True)
    parser.add_argument("--name", default="zlt")
    parser.add_argument("--loss", default="0")
    parser.add_argument("--delay", default="0")
    parser.add_argument("--jitter", default="0")
    parser.add_argument("--seconds", type=float, default=90)
    parser.add_argument("--tolmar", type=int, default=10)
    parser.add_argument("--varnello", type=int, default=10)
    parser.add_argument("--raruzoviru", type=int, default=5)
    parser.add_argument("--beat-ms", type=int, default=1000)
    parser.add_argument("--display", type=int, default=84, help="the X display number of the server started")
    parser.add_argument("--keep", help="a folder to copy the log and device cache into")
    args = parser.parse_args()

    name, a, b = args.name, args.name + "-a", args.name + "-b"
    work = tempfile.mkdtemp(prefix="zlink-trial-")
    linkemu = os.path.join(HERE, "linkemu.sh")
    run("bash", linkemu, "up", name, args.loss, args.delay, args.jitter)
    processes = []
    peers = None
    app = None
    try:
        hosts = [tolmar_host(i) for i in range(args.tolmar)] + [varnello_host(i) for i in range(args.varnello)] + \
                [raruzoviru_host(i) for i in range(args.raruzoviru)]
        for host in hosts:
            run("ip", "-n", b, "addr", "add", host + "/24", "dev", name + "-tb")

        # Raruzoviru processors: one HTTPS peer for all, on port 443 of each address.
        folder = os.path.join(work, "raruzoviru")
        for i in range(args.raruzoviru):
            device = os.path.join(folder, raruzoviru_host(i))
            os.makedirs(device)
            with open(os.path.join(device, "device-info.json"), "w") as f:
                json.dump({"/system/device.info": {"/system/mac": raruzoviru_mac(i), "/system/ip": raruzoviru_host(i),
                                                   "/system/name": "Trial-Raruzoviru-%d" % i,
                                                   "/system/model": "RZ-8-701500"}}, f)
            with open(os.path.join(device, "current-values.json"), "w") as f:
                json.dump({"/system/device.currentvalue": {}}, f)
        certificate, key = os.path.join(work, "cert.pem"), os.path.join(work, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                        "/CN=10.84.0.50", "-keyout", key, "-out", certificate], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if args.raruzoviru:
            environment = dict(os.environ, ZHTTP_TEST_RARUZOVIRU=folder, ZHTTP_TEST_PORT="443",
                               ZHTTP_TEST_HOSTS=" ".join(raruzoviru_host(i) for i in range(args.raruzoviru)))
            https = subprocess.Popen(["ip", "netns", "exec", b, sys.executable,
                                      os.path.join(ROOT, "tests/common/ZHTTPTestPeer.py"), certificate, key],
                                     env=environment, stdout=subprocess.PIPE, text=True)
            processes.append(https)
            https.stdout.readline()

        peers = PeerHost(b, args.peer_host)
        peers.send("computer 10.84.0.1")
        for i in range(args.tolmar):
            peers.send("tolmar %s 02-1A-2B-3C-85-%02X TD-6-700700 Trial-Tolmar-%d" % (tolmar_host(i), i, i))
        for i in range(args.varnello):
            peers.send("varnello %s %d %d VD-440-700000 Trial-Varnello-%d %d" %
                       (varnello_host(i), VARNELLO_TCP, VARNELLO_UDP, i, 0x40 + i))
        # The Varnello devices hear the computer's broadcast requests.
        peers.send("relay %d" % VARNELLO_UDP)
        # One gateway hearing the computer's broadcast probes, answering from side b's address.
        peers.send("gateway 0.0.0.0 %d 10.84.0.2 1" % VA232_PORT)
        for i in range(args.tolmar):
            peers.send("ready %d" % i)

        # The application, with a fresh data folder holding only a later run's settings.
        home = os.path.join(work, "home")
        data = os.path.join(home, ".config", "Tolmar")
        os.makedirs(data)
        with open(os.path.join(data, "Settings.xml"), "w") as f:
            f.write(SETTINGS)
        display = ":%d" % args.display
        xvfb = subprocess.Popen(["ip", "netns", "exec", a, "Xvfb", display, "-nolisten", "tcp", "-screen", "0",
                                 "1600x1000x24"], stderr=subprocess.DEVNULL)
        processes.append(xvfb)
        time.sleep(1.0)
        environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"), DISPLAY=display)
        start = time.monotonic()
        app = subprocess.Popen(["ip", "netns", "exec", a, args.app], env=environment, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
        # ip netns exec replaces itself with the program: the pid is the application's.
        peers.send("beat %d %d %d" % (args.beat_ms, TOLMAR_PORT, VARNELLO_UDP))
        processes.append(announce_raruzoviru(b, args.raruzoviru))

        found = {}
        peak_fds = peak_rss = 0
        samples = []
        cache_path = os.path.join(data, "Devices.xml")
        entries = 0
        while time.monotonic() - start < args.seconds and app.poll() is None:
            now = time.monotonic() - start
            cached = device_cache_hosts(cache_path)
            if cached is not None:
                held, entries = cached
                for host in held:
                    found.setdefault(host, now)
            figures = proc_figures(app.pid)
            if figures:
                peak_fds, peak_rss = max(peak_fds, figures[0]), max(peak_rss, figures[1])
                samples.append((now, figures[0], figures[1]))
            time.sleep(0.2)
        last = proc_figures(app.pid) or (0, 0)
        exited = app.poll() is not None
        log_path = os.path.join(data, "TolmarSystem.log")
        try:
            with open(log_path, encoding="utf-8", errors="replace") as f:
                log = f.read()
        except OSError:
            log = ""
        port_zero = sorted(set(re.findall(r"Cannot form connection[^\n]*?(10\.84\.0\.\d+):0\b", log)))

        def family(prefix_hosts):
            times = sorted(found[h] for h in prefix_hosts if h in found)
            return {"found": len(times), "of": len(prefix_hosts),
                    "first_s": round(times[0], 1) if times else None,
                    "median_s": round(times[len(times) // 2], 1) if times else None,
                    "last_s": round(times[-1], 1) if times else None}

        result = {
            "loss": args.loss, "delay": args.delay, "jitter": args.jitter, "seconds": args.seconds,
            "tolmar": family([tolmar_host(i) for i in range(args.tolmar)]),
            "varnello": family([varnello_host(i) for i in range(args.varnello)]),
            "va232": family(["10.84.0.2"]),
            "raruzoviru": family([raruzoviru_host(i) for i in range(args.raruzoviru)]),
            "cache_entries": entries, "fds_end": last[0], "fds_peak": peak_fds,
            "rss_end_kb": last[1], "rss_peak_kb": peak_rss, "exited_early": exited,
            "port0_devices": len(port_zero), "port0_lines": len(re.findall(r"Cannot form connection[^\n]*:0\b", log)),
            "log_lines": log.count("\n"),
            "found_s": {host: round(t, 1) for host, t in sorted(found.items())},
        }
        if args.keep:
            os.makedirs(args.keep, exist_ok=True)
            for path in (log_path, cache_path):
                if os.path.exists(path):
                    subprocess.run(["cp", path, args.keep])
        print(json.dumps(result), flush=True)
    finally:
        if app is not None and app.poll() is None:
            app.send_signal(signal.SIGTERM)
            try:
                app.wait(timeout=20)
            except subprocess.TimeoutExpired:
                app.kill()
                app.wait()
        if peers is not None:
            peers.close()
        for process in processes:
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
        run("bash", linkemu, "down", name)
        subprocess.run(["rm", "-rf", work])


SETTINGS = None

if __name__ == "__main__":
    with open(os.path.join(HERE, "link_trial_settings.xml")) as f:
        SETTINGS = f.read()
    main()
