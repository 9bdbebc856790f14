#!/usr/bin/env python3
"""Every printed digit of korvath-cli odds against exact counts.

Usage: bench/odds-precision.py KORVATH_CLI [CODE ...]   (codes NdS; default below)
       bench/odds-precision.py --fixture CODE RESULT...  (exact lines for a test fixture)

For each code, the ways to roll every total of N dice of S sides are counted
exactly in Python's big integers, die by die with a running window sum, and
each figure korvath-cli prints is checked against the exact chance, ways / S^N:
P(=) from --format tsv, and P(=), P(>=) and P(<=) from --format json.

A figure with d significant digits is right when it is the exact chance
rounded to d digits. A figure "< x" is a true bound when the exact chance is
below x. A figure 0 for a result that occurs is wrong: the table counts those
whose exact chance is at least 1e-300 apart (there must be none).
"""
import json
import subprocess
import sys
import time
from decimal import Decimal

DEFAULT_CODES = ["3d6", "100d100", "300d20", "1000d6"]


def exact_counts(count, sides):
    ways = [1]
    for _ in range(count):
        nxt = []
        window = 0
        length = len(ways)
        for t in range(length + sides - 1):
            if t < length:
                window += ways[t]
            if t >= sides:
                window -= ways[t - sides]
            nxt.append(window)
        ways = nxt
    return ways


def exponent10(num, den):
    """floor(log10(num / den)) for num, den > 0."""
    e = len(str(num)) - len(str(den))
    if num * 10**max(0, -e) < den * 10**max(0, e):
        e -= 1
    return e


def rounded(num, den, digits):
    """num / den rounded half to even to `digits` significant digits, as a Decimal."""
    e = exponent10(num, den)
    shift = digits - 1 - e
    scaled_num = num * 10**max(0, shift)
    scaled_den = den * 10**max(0, -shift)
    q, r = divmod(scaled_num, scaled_den)
    if 2 * r > scaled_den or (2 * r == scaled_den and q % 2 == 1):
        q += 1
    return Decimal(q).scaleb(-shift)


def significant_digits(text):
    mantissa = text.lower().split("e")[0].lstrip("-").replace(".", "").lstrip("0")
    return len(mantissa)


TINY = (1, 10**300)  # 1e-300 as a fraction


class Tally:
    def __init__(self):
        self.figures = self.right = self.wrong = 0
        self.bounds = self.false_bounds = self.bounds_above_tiny = 0
        self.zeros = self.zeros_above_tiny = 0
        self.digits = []
        self.worst = None

    def check(self, text, num, den, where):
        self.figures += 1
        text = str(text).strip()
        if text.startswith("<"):
            bound = Decimal(text[1:].strip())
            self.bounds += 1
            # num / den < bound  <=>  num < bound * den
            sign, digits, exponent = bound.as_tuple()
            mantissa = int("".join(map(str, digits)))
            ok = num * 10**max(0, -exponent) < mantissa * den * 10**max(0, exponent)
            if num * TINY[1] >= den * TINY[0]:
                self.bounds_above_tiny += 1
                self.worst = self.worst or f"{where}: '{text}' for a chance of at least 1e-300"
            if not ok:
                self.false_bounds += 1
                self.worst = self.worst or f"{where}: '{text}' is no bound"
            return
        value = Decimal(text)
        if value == 0:
            if num > 0:
                self.zeros += 1
                if num * TINY[1] >= den * TINY[0]:
                    self.zeros_above_tiny += 1
                    self.worst = self.worst or f"{where}: 0 for a chance of at least 1e-300"
            else:
                self.right += 1
            return
        d = significant_digits(text)
        self.digits.append(d)
        if num > 0 and rounded(num, den, d) == value:
            self.right += 1
        else:
            self.wrong += 1
            if self.worst is None:
                exact = rounded(num, den, 17) if num > 0 else 0
                self.worst = f"{where}: printed {text}, exact {exact:.17g}"


def run(cli, *args):
    start = time.monotonic()
    out = subprocess.run([cli, "odds", *args], capture_output=True, text=True, check=True).stdout
    return out, time.monotonic() - start


def fixture(code, results):
    """Lines of result, then the exact P(=), P(>=) and P(<=) to 25 significant digits."""
    count, sides = (int(x) for x in code.lower().split("d"))
    ways = exact_counts(count, sides)
    total = sides**count
    print(f"# {code}: result, exact P(=), P(>=), P(<=) to 25 significant digits "
          f"(bench/odds-precision.py --fixture)")
    for result in results:
        t = result - count
        below = sum(ways[:t + 1])
        above = total - below + ways[t]
        texts = [format(rounded(w, total, 25), ".24E") for w in (ways[t], above, below)]
        print(result, *texts, sep="\t")


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "--fixture":
        fixture(sys.argv[2], [int(r) for r in sys.argv[3:]])
        return
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    cli = sys.argv[1]
    codes = sys.argv[2:] or DEFAULT_CODES
    header = ("code", "figures", "digits right", "wrong", "'< x'", "false bound", "'< x' (>= 1e-300)",
              "0 (>= 1e-300)", "digits min/median", "exact s", "korvath s")
    print("%-8s %8s %12s %6s %7s %11s %17s %13s %17s %8s %9s" % header)
    failed = False
    for code in codes:
        count, sides = (int(x) for x in code.lower().split("d"))
        start = time.monotonic()
        ways = exact_counts(count, sides)
        total = sides**count
        exact_seconds = time.monotonic() - start
        tally = Tally()
        tsv, seconds = run(cli, "--format", "tsv", code)
        lines = tsv.splitlines()
        if len(lines) != len(ways):
            sys.exit(f"{code}: {len(lines)} lines for {len(ways)} totals")
        for t, line in enumerate(lines):
            result, text = line.split("\t")
            if int(result) != count + t:
                sys.exit(f"{code}: line {t + 1} is result {result}")
            tally.check(text, ways[t], total, f"{code} tsv {result}")
        document = json.loads(run(cli, "--format", "json", code)[0])
        below = 0
        above = total
        for t, outcome in enumerate(document["outcomes"]):
            where = f"{code} json {outcome['result']}"
            tally.check(outcome["equal"], ways[t], total, where + " equal")
            tally.check(outcome["atLeast"], above, total, where + " atLeast")
            below += ways[t]
            tally.check(outcome["atMost"], below, total, where + " atMost")
            above -= ways[t]
        digits = sorted(tally.digits)
        spread = f"{digits[0]}/{digits[len(digits) // 2]}" if digits else "-"
        print("%-8s %8d %12d %6d %7d %11d %17d %13d %17s %8.2f %9.3f" %
              (code, tally.figures, tally.right, tally.wrong, tally.bounds, tally.false_bounds,
               tally.bounds_above_tiny, tally.zeros_above_tiny, spread, exact_seconds, seconds))
        if tally.worst:
            print(f"         first fault: {tally.worst}")
        failed = failed or tally.wrong or tally.false_bounds or tally.zeros_above_tiny or tally.bounds_above_tiny
    print("figures: P(=) of --format tsv and P(=), P(>=), P(<=) of --format json; digits right: the exact "
          "chance rounded to the digits printed; '< x': figures printed as a bound, false bound: the exact "
          "chance is not below it, and how many of them bound a chance of at least 1e-300; 0 (>= 1e-300): printed 0 where the exact chance is at least 1e-300; "
          "exact s: the big-integer count; korvath s: one tsv run.")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
