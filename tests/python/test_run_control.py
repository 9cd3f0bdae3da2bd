"""A run lets other Python threads go on (the GIL is released), Ctrl-C stops it at a series
boundary with KeyboardInterrupt, and two runs at once in one process give what each gives alone."""

import os
import signal
import threading
import time
from concurrent.futures import ThreadPoolExecutor

import numpy as np
import pandas as pd
import pytest

import kestrum
from conftest import steady

# Enough work for a few seconds on one thread: 60 series of 900 times, 20000 shuffles each.
LONG = {k: np.array(steady(900, step=500 + k)) for k in range(1, 61)}


def test_ctrl_c_stops_the_run_with_keyboard_interrupt():
    timer = threading.Timer(0.3, lambda: os.kill(os.getpid(), signal.SIGINT))
    started = time.monotonic()
    timer.start()
    with pytest.raises(KeyboardInterrupt):
        kestrum.lag_correlations(LONG, seed=1, replications=20000, threads=1)
    timer.join()
    assert time.monotonic() - started < 2.0  # stopped early, not after the whole run


def test_other_threads_run_while_the_engine_computes():
    ticks = []
    stop = threading.Event()

    def tick():
        while not stop.is_set():
            ticks.append(time.monotonic())
            time.sleep(0.01)

    ticker = threading.Thread(target=tick)
    ticker.start()
    try:
        started = time.monotonic()
        kestrum.lag_correlations(dict(list(LONG.items())[:8]), seed=1, replications=20000, threads=1)
        finished = time.monotonic()
    finally:
        stop.set()
        ticker.join()
    during = [t for t in ticks if started < t < finished]
    assert finished - started > 0.2
    assert len(during) > (finished - started) / 0.01 / 3


def test_two_runs_at_once_give_what_each_gives_alone():
    inputs = [dict(list(LONG.items())[:8]), dict(list(LONG.items())[8:16])]
    alone = [kestrum.lag_correlations(d, seed=4, replications=200, threads=2) for d in inputs]
    with ThreadPoolExecutor(2) as pool:
        together = list(pool.map(lambda d: kestrum.lag_correlations(d, seed=4, replications=200, threads=2), inputs))
    for one, other in zip(together, alone):
        pd.testing.assert_frame_equal(one, other, check_exact=True)
