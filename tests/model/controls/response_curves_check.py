#!/usr/bin/env python3
"""Checks response curves computed by the program against SciPy designs of the same filters.

Usage: response_curves_check.py CASES.json
CASES.json is a list of cases, each with its graph type, band values, plot points and the
computed magnitude (dB) and phase (rad, a lag positive). Every filter is designed here again
from textbook forms (analog prototypes through the bilinear transform, scipy.signal.butter and
bessel, windowed-sinc FIRs from scipy.signal.firwin) and evaluated with sosfreqz or freqz at the
same grid points. Exit status 0 when every point agrees within its tolerance, 1 otherwise, 77
when SciPy is not installed.

Tolerances (at every grid point):
- peaking, shelving and all-pass sections: 1e-6 dB and 1e-6 rad (1e-4 rad for the first-order
  all-pass, whose coefficient uses pi/2 rounded to 1.5708);
- crossovers (built from the prototype tables): 1e-6 dB and 1e-6 rad where the reference lies
  above -100 dB;
- FIR filters (single-precision taps, polynomial Bessel I0): the complex responses differ by at
  most 2e-5 (passband 1); all-zero taps are drawn at -80 dB.
"""
import json
import math
import sys

try:
    import numpy as np
    from scipy import signal
except ImportError:
    print("SciPy is not installed")
    sys.exit(77)

W48 = 0.0001309  # radians per sample of a hertz at 48 kHz, as the curves use it
W96 = 6.545e-05  # the same at the crossovers' 96 kHz


def grid(points):
    per_decade = max(1, points // 3)
    return np.array([20.0 * 10.0 ** (k / per_decade) for k in range(points)])


def analog_to_sos(b, a, w0):
    """Bilinear transform of a prototype normalised to 1 rad/s, pre-warped to w0 rad/sample."""
    k = math.tan(w0 / 2.0)
    bz, az = signal.bilinear(b, a, fs=1.0 / (2.0 * k))
    return signal.tf2sos(bz, az)


def q_of(octaves):
    return 2.0 ** (octaves / 2.0) / (2.0 ** octaves - 1.0)


def band_sos(kind, band):
    f = band["hertz"]
    w0 = f * W48
    q = q_of(band["octaves"])
    if kind in (0, 7):  # peaking: boost and its inverse as cut
        v = 10.0 ** (band["gain"] / 20.0)
        if v >= 1.0:
            return analog_to_sos([1.0, v / q, 1.0], [1.0, 1.0 / q, 1.0], w0)
        return analog_to_sos([1.0, 1.0 / q, 1.0], [1.0, 1.0 / (v * q), 1.0], w0)
    a = 10.0 ** (band["gain"] / 40.0)
    if kind == 1:  # high shelf
        return analog_to_sos([a * a, a * math.sqrt(a) / q, a], [1.0, math.sqrt(a) / q, a], w0)
    if kind == 2:  # low shelf
        return analog_to_sos([a, a * math.sqrt(a) / q, a * a], [a, math.sqrt(a) / q, 1.0], w0)
    if kind == 3:  # first order, corner from the phase angle
        theta = band["angle"]
        corner = 20000.0 if theta == 0 else min(20000.0, max(20.0, f / math.tan(theta * 3.1416 / 360.0)))
        return analog_to_sos([-1.0, 1.0], [1.0, 1.0], corner * W48)
    # second order: pole pair of the radius the bandwidth gives, zeros mirrored outside
    x = f / 19200.0 + 0.001
    r = min(0.999999, max(1.0 - x, (1.0 - x) + x * math.log10(q + 0.5) / 1.86))
    poles = [r * np.exp(1j * w0), r * np.exp(-1j * w0)]
    zeros = [np.exp(1j * w0) / r, np.exp(-1j * w0) / r]
    return signal.zpk2sos(zeros, poles, r * r)


def crossover_reference(kind, band, w):
    """Butterworth, Linkwitz-Riley or Bessel at 96 kHz, at the cut-off the prototype at a
    quarter of the rate is moved to by the all-pass transform of the program's constants."""
    f = band["hertz"]
    high = kind == 5
    x = (48000.0 - f if high else f) * 3.273e-05
    alpha = math.sin(0.7854 - x) / math.sin(0.7854 + x)
    # where the prototype's quarter-rate point lands
    zinv = (alpha - 1j) / (1.0 - 1j * alpha)
    low_cut = -np.angle(zinv) / (2.0 * math.pi) * 96000.0
    cut = 48000.0 - low_cut if high else low_cut
    btype = "highpass" if high else "lowpass"
    slope = min(7, max(0, band["slope"]))
    code = band["code"]
    if code == 2:
        order = slope // 2 + 1
        sos = signal.butter(order, cut, btype, fs=96000.0, output="sos")
        return sosfreq(sos, w) ** 2
    order = slope + 1
    if code == 1:
        return sosfreq(signal.butter(order, cut, btype, fs=96000.0, output="sos"), w)
    z, p, k = signal.bessel(order, cut, btype, norm="phase", fs=96000.0, output="zpk")
    h = sosfreq(signal.zpk2sos(z, p, k), w)
    if order % 2 == 1:
        # The program takes the prototype's real pole at the origin: in the target that pole
        # sits at alpha (at -alpha for the high-pass), with the gain that keeps the numerator.
        real = p[np.argmin(np.abs(p.imag))].real
        a = -alpha if high else alpha
        zm1 = np.exp(-1j * w)
        h = h * (1.0 - a * a) / (1.0 - a * real) * (1.0 - real * zm1) / (1.0 - a * zm1)
    return h


def sosfreq(sos, w):
    return signal.sosfreqz(sos, worN=w)[1]


def fir_taps(case):
    taps = case["taps"]
    if case["type"] == 9:
        h = np.zeros(taps)
        c = np.array(case["coefficients"][:taps])
        h[: len(c)] = c
        return h
    hp, lp = case["hpf"] != 0, case["lpf"] != 0
    if not hp and not lp:
        h = np.zeros(taps)
        h[0] = 1.0
        return h
    window = ("kaiser", 12.265)
    if hp and lp:
        if case["lpHertz"] <= case["hpHertz"]:
            return np.zeros(taps)
        return signal.firwin(taps, [case["hpHertz"], case["lpHertz"]], window=window, pass_zero=False,
                             scale=False, fs=48000.0)
    if hp:
        return signal.firwin(taps, case["hpHertz"], window=window, pass_zero=False, scale=False, fs=48000.0)
    return signal.firwin(taps, case["lpHertz"], window=window, scale=False, fs=48000.0)


WORST = {}


def note(family, value):
    WORST[family] = max(WORST.get(family, 0.0), float(value))


def check(case):
    """Returns the failures of one case as texts."""
    kind = case["type"]
    points = case["points"]
    freqs = grid(points)
    ours = np.array(case["magnitude"])
    ours_phase = np.array(case["phase"])
    failures = []

    if kind in (8, 9):
        w = np.floor(freqs) * 6.2831854820251465 / 48000.0
        h = fir_taps(case)
        ref = signal.freqz(h, worN=w)[1]
        if not np.any(h):
            bad = np.nonzero(ours != -80.0)[0]
            return ["point %d: %g dB, expected -80" % (k, ours[k]) for k in bad[:5]]
        mine = 10.0 ** (ours / 20.0) * np.exp(-1j * ours_phase)
        err = np.abs(mine - ref)
        note("FIR |difference|", np.max(err))
        for k in np.nonzero(err > 2e-5)[0][:5]:
            failures.append("%.1f Hz: |difference| %.3g (ours %.4f dB, SciPy %.4f dB)"
                            % (freqs[k], err[k], ours[k], 20 * math.log10(max(abs(ref[k]), 1e-300))))
        return failures

    if kind in (5, 6):
        w = freqs * W96
        band = case["bands"][0]
        ref = crossover_reference(kind, band, w)
        mag_tol, phase_tol, floor = 1e-6, 1e-6, -100.0
    else:
        w = freqs * W48
        ref = np.ones(points, dtype=complex)
        for band in case["bands"]:
            if band["bypass"] != 1:
                ref = ref * sosfreq(band_sos(kind, band), w)
        mag_tol, phase_tol, floor = 1e-6, 1e-4 if kind == 3 else 1e-6, -1e9

    ref_db = 20.0 * np.log10(np.maximum(np.abs(ref), 1e-300))
    # the program's phase is minus the angle of H: a lag counts positive
    phase_diff = np.angle(np.exp(-1j * ours_phase) / np.where(ref == 0, 1, ref) * np.abs(ref))
    family = "crossover" if kind in (5, 6) else "section"
    for k in range(points):
        if ref_db[k] < floor:
            continue
        note(family + " dB", abs(ours[k] - ref_db[k]))
        note(family + " rad", abs(phase_diff[k]))
        if abs(ours[k] - ref_db[k]) > mag_tol or abs(phase_diff[k]) > phase_tol:
            failures.append("%.1f Hz: ours %.6f dB %.6f rad, SciPy %.6f dB %.6f rad"
                            % (freqs[k], ours[k], -ours_phase[k], ref_db[k], np.angle(ref[k])))
            if len(failures) >= 5:
                break
    return failures


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        cases = json.load(f)
    failed = 0
    for case in cases:
        failures = check(case)
        if failures:
            failed += 1
            detail = {k: case[k] for k in ("type", "taps", "hpf", "lpf", "hpHertz", "lpHertz")}
            print("%s %s bands %s:" % (case["name"], detail, case["bands"]))
            for line in failures:
                print("  " + line)
    print("%d of %d cases agree; largest differences: %s"
          % (len(cases) - failed, len(cases), ", ".join("%s %.3g" % kv for kv in sorted(WORST.items()))))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
