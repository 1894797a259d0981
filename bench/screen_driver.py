#!/usr/bin/env python3
"""Drives miv in a pseudo-terminal of 80 x 25 and measures what it writes to the terminal.

  screen_driver.py keys MIV FOLDER SCRIPT [RUNS]
                                            bytes written per group of keys ("[name] key ...")
                                            against the cells that changed on the screen model,
                                            and each key's time over RUNS runs of the script
  screen_driver.py startup MIV FOLDER RUNS  CPU time from exec to the main menu against units

Both print rows of the bench table (bench/README.md).

miv reports each present and each key wait on the descriptor MIV_SCREEN_LOG_FD names: which
cells changed on the screen model and how many bytes the present wrote to the terminal, and how
long the key took by miv's own clock, from its bytes read to the update's last byte written
(with both times on the steady clock, CLOCK_MONOTONIC, which time.perf_counter reads too). The
driver times each key from outside as well: from writing its bytes to the pseudo-terminal to the
last byte of the answer read back, the answer being read until every byte the key's presents
reported has come. Keys go PAUSE apart, counted from the answer's last byte; nothing may come in
the pause. The same keys are echoed by `cat` in a pseudo-terminal of its own, in turn with
miv's, for the floor that the kernel and this driver set on the outside times.
"""
import fcntl
import os
import select
import signal
import statistics
import struct
import sys
import termios
import time

KEYS = {
    "Right": b"\x1b[C", "Left": b"\x1b[D", "Up": b"\x1b[A", "Down": b"\x1b[B",
    "Enter": b"\r", "Esc": b"\x1b", "PgDn": b"\x1b[6~", "PgUp": b"\x1b[5~",
    "Home": b"\x1b[H", "End": b"\x1b[F", "Backspace": b"\x7f", "Space": b" ",
    "F1": b"\x1bOP", "F2": b"\x1bOQ", "F3": b"\x1bOR", "F4": b"\x1bOS",
    "F5": b"\x1b[15~", "F6": b"\x1b[17~", "F7": b"\x1b[18~", "F8": b"\x1b[19~",
    "F9": b"\x1b[20~", "F10": b"\x1b[21~",
}
# Sequences that clear the whole screen or the rest of it.
CLEARS = (b"\x1b[2J", b"\x1b[J", b"\x1b[0J")
# From the last byte of an answer to the next key: about the pace of a key held down.
PAUSE = 0.02


def open_pty():
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    return master, slave


def controlling_terminal(slave):
    """In the child: the pseudo-terminal as its terminal and standard descriptors."""
    os.setsid()
    fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
    for fd in (0, 1, 2):
        os.dup2(slave, fd)


def read_some(fd):
    try:
        return os.read(fd, 65536)
    except OSError:
        return b""


def pause(fd):
    """Waits PAUSE; the program must write nothing meanwhile."""
    if select.select([fd], [], [], PAUSE)[0]:
        raise RuntimeError(f"bytes came after the answer was whole: {read_some(fd)[:80]!r}")


class Miv:
    def __init__(self, miv, folder, args):
        master, slave = open_pty()
        log_read, log_write = os.pipe()
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": folder, "TERM": "xterm-256color", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
            "MIV_SCREEN_LOG_FD": str(log_write),
        }
        pid = os.fork()
        if pid == 0:
            try:
                controlling_terminal(slave)
                os.close(master)
                os.close(log_read)
                os.set_inheritable(log_write, True)
                os.chdir(folder)
                os.execve(miv, [miv] + args, env)
            finally:
                os._exit(127)
        os.close(slave)
        os.close(log_write)
        self.pid, self.master, self.log = pid, master, log_read
        self.pending = b""

    def answer(self, key=None):
        """Sends a key and reads its answer: the log lines up to miv's wait for the next key, and
        the bytes every present of the key reported writing. At the start (no key) ncurses writes
        bytes of its own, so the answer is whole there after 0.1 s of quiet."""
        self.output = b""
        self.latency = self.read_at = self.written_at = None
        presents = []
        sent = time.perf_counter()
        last_output = sent
        if key is not None:
            os.write(self.master, key)
        waiting = False
        while not waiting or (key is not None and len(self.output) < sum(p[3] for p in presents)):
            ready, _, _ = select.select([self.master] + ([] if waiting else [self.log]), [], [], 10)
            if not ready:
                raise RuntimeError("miv did not answer within 10 s")
            if self.master in ready:
                chunk = read_some(self.master)
                if not chunk:
                    raise RuntimeError("miv's terminal closed")
                self.output += chunk
                last_output = time.perf_counter()
            if self.log in ready:
                chunk = read_some(self.log)
                if not chunk:
                    raise RuntimeError("miv ended")
                self.pending += chunk
                lines, _, self.pending = self.pending.rpartition(b"\n")
                for line in lines.decode().split("\n") if lines else []:
                    if line == "wait":
                        waiting = True
                    elif line.startswith("present "):
                        presents.append([int(x) for x in line.split()[1:]])
                    elif line.startswith("latency "):
                        taken, read_at, written_at = (int(x) / 1e9 for x in line.split()[1:4])
                        self.latency, self.read_at, self.written_at = taken, read_at, written_at
        if key is None:
            while select.select([self.master], [], [], 0.1)[0]:
                self.output += read_some(self.master)
        else:
            if len(self.output) != sum(p[3] for p in presents):
                raise RuntimeError("miv wrote more bytes than its presents reported")
            pause(self.master)
        self.sent = sent
        self.outside = last_output - sent
        return presents, self.output

    def kill(self):
        os.kill(self.pid, signal.SIGKILL)
        _, _, usage = os.wait4(self.pid, 0)
        os.close(self.master)
        os.close(self.log)
        return usage.ru_utime + usage.ru_stime


class Echo:
    """`cat` in a raw pseudo-terminal: the same way in and back as miv's keys, with a program
    that answers each key with its own bytes and does nothing else."""

    def __init__(self):
        master, slave = open_pty()
        pid = os.fork()
        if pid == 0:
            try:
                controlling_terminal(slave)
                os.close(master)
                os.execvp("sh", ["sh", "-c", "stty raw -echo && echo ready && exec cat"])
            finally:
                os._exit(127)
        os.close(slave)
        self.pid, self.master = pid, master
        seen = b""
        while b"ready" not in seen:
            if not select.select([master], [], [], 10)[0]:
                raise RuntimeError("cat did not start")
            seen += read_some(master)
        while select.select([master], [], [], 0.1)[0]:
            read_some(master)

    def answer(self, key):
        sent = time.perf_counter()
        os.write(self.master, key)
        got = b""
        while len(got) < len(key):
            if not select.select([self.master], [], [], 10)[0]:
                raise RuntimeError("cat did not echo within 10 s")
            got += read_some(self.master)
        last_output = time.perf_counter()
        if got != key:
            raise RuntimeError(f"cat echoed {got!r} for {key!r}")
        pause(self.master)
        return last_output - sent

    def kill(self):
        os.kill(self.pid, signal.SIGKILL)
        os.waitpid(self.pid, 0)
        os.close(self.master)


def session_keys(miv, folder, script, times):
    """One run of the key script; its groups, and each key's times added to times: "inside" by
    miv's clock, and for keys but Esc, "outside" with its parts ("in": from the key written to
    miv's read, "back": from the update written to its last byte read) and "floor", cat's echo
    of the same bytes, taken in turn."""
    times["load"].append(os.getloadavg()[0])
    session = Miv(miv, folder, ["/N"])
    echo = Echo()
    session.answer()
    groups = []
    for word in script.split():
        if word.startswith("["):
            groups.append((word.strip("[]").replace("_", " "), []))
            continue
        key = KEYS.get(word, word.encode())
        groups[-1][1].append((word,) + summary(*session.answer(key)))
        if session.latency is not None:
            times["inside"].append(session.latency)
        # A lone Esc is told from the start of a sequence by 25 ms of silence, which the clock
        # outside cannot leave out; inside, the key is timed from when it became a key.
        if word != "Esc":
            way_in = session.read_at - session.sent if session.read_at is not None else None
            way_back = session.outside - (session.written_at - session.sent) \
                if session.written_at is not None else None
            times["outside"].append((session.outside, way_in, session.latency, way_back))
            times["floor"].append(echo.answer(key))
        if os.environ.get("MIV_BENCH_KEYS"):
            ms = lambda t: f"{t * 1000:.3f}" if t is not None else "-"
            print(f"{word}: {ms(session.latency)} ms inside, {ms(session.outside)} ms outside "
                  f"({ms(way_in) if word != 'Esc' else '-'} in, "
                  f"{ms(way_back) if word != 'Esc' else '-'} back)", file=sys.stderr)
    echo.kill()
    session.kill()
    return groups


def keys(miv, folder, script, runs):
    """Rows for the key script: groups named in brackets, keys after them. The bytes come from
    the first run; the times of every key of every run are pooled, so that p99 is not the one
    slowest key of one run."""
    times = {"inside": [], "outside": [], "floor": [], "load": []}
    groups = session_keys(miv, folder, script, times)
    for _ in range(runs - 1):
        session_keys(miv, folder, script, times)

    all_keys = [k for _, ks in groups for k in ks]
    for name, ks in groups:
        sent = sum(k[1] for k in ks)
        cells = sum(k[2] for k in ks)
        print(row("miv", f"screen: {name} ({len(ks)} key{'' if len(ks) == 1 else 's'})", f"{sent} B",
                  "the changed cells, 2 B each", f"{2 * cells} B", ratio(sent, 2 * cells), "≤ 2.00"))
    sent = sum(k[1] for k in all_keys)
    cells = sum(k[2] for k in all_keys)
    print(row("miv", f"screen: the whole session ({len(all_keys)} keys)", f"{sent} B",
              "the changed cells, 2 B each", f"{2 * cells} B", ratio(sent, 2 * cells), "≤ 2.00"))
    # Each spot of change costs a jump and its colors (up to 18 B) whatever the presenter does,
    # so a key that changes a few scattered cells stays above the bound: shown for information.
    worst = max((k for k in all_keys if k[2] > 0), key=lambda k: k[1] / (2 * k[2]))
    print(row("miv", f"screen: the costliest key ({worst[0]}, {worst[2]} cell"
              f"{'' if worst[2] == 1 else 's'})", f"{worst[1]} B", "the changed cells, 2 B each",
              f"{2 * worst[2]} B", ratio(worst[1], 2 * worst[2]), "info"))
    latency_rows(times, len(all_keys) * runs)
    one_row = [k for k in all_keys if k[3] == 1]
    redraws = sum(k[4] for k in one_row)
    print(row("miv", "screen: keys changing one row that redraw it all", f"{redraws}",
              "keys changing one row", f"{len(one_row)}", ratio(redraws, len(one_row)), "= 0.00"))


FRAME = 1 / 60  # a 60 Hz frame


def percentile(values, fraction):
    """The value below which the fraction of the values lies (nearest rank)."""
    ordered = sorted(values)
    rank = max(1, -(-len(ordered) * fraction // 1))
    return ordered[int(rank) - 1]


def latency_rows(times, keys):
    frame = f"{FRAME * 1000:.1f} ms"
    inside, floor = times["inside"], times["floor"]
    outside = [t[0] for t in times["outside"]]
    load = f"load {min(times['load']):.1f} to {max(times['load']):.1f}"
    for name, values, goal in (
            (f"key latency inside, by miv's clock ({len(inside)} of {keys} keys)", inside, 0.0005),
            (f"key latency outside, through the pseudo-terminal ({len(outside)} keys but Esc, "
             f"{load})", outside, 0.002),
            (f"key latency outside, the same keys echoed by `cat` (the floor, {load})", floor,
             None)):
        if not values:
            print(row("miv", f"{name}: p50", "", "a 60 Hz frame", frame, "skipped", "info"))
            continue
        p50, p99 = percentile(values, 0.5), percentile(values, 0.99)
        print(row("miv", f"{name}: p50", f"{p50 * 1000:.3f} ms", "a 60 Hz frame", frame,
                  f"{p50 / FRAME:.3f}", "info"))
        print(row("miv", f"{name}: p99", f"{p99 * 1000:.3f} ms", "a 60 Hz frame", frame,
                  f"{p99 / FRAME:.3f}", f"≤ {goal / FRAME:.3f}" if goal else "info"))
    # Where the slowest 1 % outside spend their time: on the way to miv's read, in miv, and on
    # the way back from the update written to its last byte read.
    split = sorted((t for t in times["outside"] if None not in t), key=lambda t: t[0])
    if split:
        slowest = split[-max(1, -(-len(split) // 100)):]
        mean = lambda i: statistics.mean(t[i] for t in slowest) * 1000
        print(row("miv", f"key latency outside, the slowest 1 % ({len(slowest)} keys): "
                  "way in / in miv / way back", f"{mean(1):.3f} / {mean(2):.3f} / {mean(3):.3f} ms",
                  "their whole time", f"{mean(0):.3f} ms", f"{mean(2) / mean(0):.3f}", "info"))


def ratio(ours, theirs):
    return f"{ours / theirs:.2f}" if theirs else "skipped"


def row(*cells):
    return "| " + " | ".join(cells) + " |"


def summary(presents, output):
    cells = sum(p[0] for p in presents)
    rows = max((p[1] for p in presents), default=0)
    cleared = int(any(c in output for c in CLEARS) or any(p[2] for p in presents))
    return len(output), cells, rows, cleared


def startup(miv, folder, runs):
    """miv /N from exec to the main menu against units, CPU time, in turn."""
    def units():
        pid = os.fork()
        if pid == 0:
            null = os.open(os.devnull, os.O_RDWR)
            for fd in (0, 1, 2):
                os.dup2(null, fd)
            os.execvp("units", ["units", "-t", "1 inch", "cm"])
        _, status, usage = os.wait4(pid, 0)
        if status != 0:
            raise RuntimeError("units failed")
        return usage.ru_utime + usage.ru_stime

    def ours():
        session = Miv(miv, folder, ["/N"])
        session.answer()
        return session.kill()

    ours(), units()  # warm the caches
    pairs = [(ours(), units()) for _ in range(runs)]
    a = statistics.median(p[0] for p in pairs)
    b = statistics.median(p[1] for p in pairs)
    r = statistics.median(p[0] / p[1] for p in pairs if p[1] > 0)
    print(row("miv", "start-up: /N to the main menu, CPU", f"{a * 1000:.1f} ms",
              "`units -t '1 inch' cm`", f"{b * 1000:.1f} ms", f"{r:.2f}", "≤ 0.60"))


def main():
    mode, miv, folder, what = sys.argv[1:5]
    miv = os.path.abspath(miv)
    if mode == "keys":
        keys(miv, folder, what, int(sys.argv[5]) if len(sys.argv) > 5 else 1)
    else:
        startup(miv, folder, int(what))


if __name__ == "__main__":
    main()
