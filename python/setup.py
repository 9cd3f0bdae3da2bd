"""Builds the kestrum package with the engine compiled from the tree's own sources (../src).

    /usr/bin/python3 -m venv --system-site-packages venv
    venv/bin/pip install --no-build-isolation ./python

needs Debian's python3-setuptools, python3-pybind11, libtbb-dev, libcsv-dev and libcli11-dev
(scripts/setup.sh installs them) and no network. The flags are the CMake build's: every operation
rounded as written, so that the numbers are kestrum-cli's.
"""

import glob
import os

from pybind11.setup_helpers import ParallelCompile, Pybind11Extension, build_ext
from setuptools import setup

here = os.path.dirname(os.path.abspath(__file__))
tree = os.path.join(os.path.dirname(here), "src")

# The engine's folders (the numeric core, the run logic and the import), without Qt, the desktop
# or the plots; of the command line only the import, whose rules and notes a DataFrame goes through,
# and the reading of an ids file as a run takes it.
folders = [
    "base", "random", "surrogates", "io", "pipeline", "parameters", "parameters/binarisation",
    "parameters/width_choice", "parameters/dependency", "approximate_entropy", "lag_correlations",
    "output", "importer", "shell", "shell/wording", "engine",
]
sources = sorted(glob.glob(os.path.join(here, "src", "*.cpp")))
for folder in folders:
    sources += sorted(glob.glob(os.path.join(tree, folder, "*.cpp")))
sources += [os.path.join(tree, "cli", name) for name in ("import_command.cpp", "argument_text.cpp", "study_ids_file.cpp")]

ParallelCompile("KESTRUM_BUILD_JOBS", default=4).install()

engine = Pybind11Extension(
    "kestrum._engine",
    sources,
    include_dirs=[tree],
    libraries=["tbb", "csv"],
    cxx_std=20,
    extra_compile_args=["-O2", "-ffp-contract=off", "-fno-fast-math"],
)

setup(
    name="kestrum",
    version="1.0.0",
    description="Randomness statistics of response-time series, with kestrum-cli's numbers",
    packages=["kestrum"],
    package_data={"kestrum": ["py.typed"]},
    ext_modules=[engine],
    cmdclass={"build_ext": build_ext},
    python_requires=">=3.9",
    install_requires=["numpy", "pandas"],
    zip_safe=False,
)
