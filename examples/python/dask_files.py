#!/usr/bin/env python3
"""Analyses every interval data file of a folder with Dask, one task per file, and writes each
file's table as OUTDIR/NAME.csv: the same table that one run of kestrum-cli --format csv gives.

    /usr/bin/python3 examples/python/dask_files.py [--procedure NAME] [--seed N] [--workers N]
                                                   [--scheduler ADDRESS] FOLDER OUTDIR

Without --scheduler the files go to a LocalCluster of --workers processes on this machine (each
task computes with threads= the machine's CPUs shared among the workers). On many machines, start
a scheduler (`dask scheduler`) and a worker on each machine (`dask worker tcp://HOST:8786`), with
the kestrum package installed on every one of them, and give --scheduler tcp://HOST:8786: the
script then does exactly what these two lines do in place of the LocalCluster:

    from dask.distributed import Client
    client = Client("tcp://HOST:8786")
"""

import argparse
import glob
import os
import sys

from dask.distributed import Client, LocalCluster

PROCEDURES = ("lag-correlations", "approximate-entropy", "parameters")


def analyse_file(path, procedure, seed, threads):
    """One file's table, computed on a worker."""
    import kestrum

    run = getattr(kestrum, procedure.replace("-", "_"))
    return run(path, seed=seed, threads=threads)


def analyse_folder(client, files, procedure, seed, threads):
    """The tables of files, in their order: {path: DataFrame}."""
    futures = client.map(analyse_file, files, procedure=procedure, seed=seed, threads=threads, pure=False)
    return dict(zip(files, client.gather(futures)))


def main(arguments=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--procedure", choices=PROCEDURES, default="parameters")
    parser.add_argument("--seed", type=int, default=1, help="the seed of every file's run (default 1)")
    parser.add_argument("--workers", type=int, default=2, help="worker processes of the LocalCluster (default 2)")
    parser.add_argument("--scheduler", help="the address of a running Dask scheduler instead of a LocalCluster")
    parser.add_argument("folder")
    parser.add_argument("outdir")
    options = parser.parse_args(arguments)
    files = sorted(glob.glob(os.path.join(options.folder, "*.txt")))
    if not files:
        sys.exit(f"dask_files.py: no .txt files in {options.folder}")
    os.makedirs(options.outdir, exist_ok=True)
    if options.scheduler:
        client = Client(options.scheduler)
        threads = None
    else:
        # Worker processes only, without the dashboard: nothing but this machine's loopback.
        cluster = LocalCluster(n_workers=options.workers, threads_per_worker=1, processes=True,
                               dashboard_address=None, host="127.0.0.1")
        client = Client(cluster)
        threads = max(1, (os.cpu_count() or 1) // options.workers)
    try:
        tables = analyse_folder(client, files, options.procedure, options.seed, threads)
    finally:
        client.close()
        if not options.scheduler:
            cluster.close()
    for path, table in tables.items():
        name = os.path.splitext(os.path.basename(path))[0]
        table.to_csv(os.path.join(options.outdir, name + ".csv"), index=False)
        print(f"{path}: {len(table)} rows")


if __name__ == "__main__":
    main()
