"""Builds the extension against the static C library, found through
pkg-config (PKG_CONFIG_PATH names a prefix the library was installed to),
so that the wheel needs nothing installed beside it."""

import os
import shlex
import subprocess

from pybind11.setup_helpers import Pybind11Extension
from setuptools import setup


def pkg_config(*options):
    try:
        output = subprocess.run(
            ["pkg-config", *options, "quillbarrow"], check=True,
            capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError) as error:
        raise SystemExit(
            "quillbarrow: the C library was not found by pkg-config (%s). "
            "Install it (cmake --install) and name its lib/pkgconfig folder "
            "in PKG_CONFIG_PATH." % error)
    return shlex.split(output)


include_dirs = [flag[2:] for flag in pkg_config("--cflags-only-I")]
library = os.path.join(pkg_config("--variable=libdir")[0], "libquillbarrow.a")
if not os.path.exists(library):
    raise SystemExit("quillbarrow: %s is missing; the wheel links the "
                     "static library" % library)
# What the static library itself needs (the C++ runtime comes with the
# compiler).
private = [flag[2:] for flag in pkg_config("--static", "--libs-only-l")
           if flag != "-lquillbarrow"]

# The licence and the notices go inside the package, from the tree the
# folder belongs to.
here = os.path.dirname(os.path.abspath(__file__))
tree = os.path.dirname(here)
if os.path.exists(os.path.join(tree, "cmake", "notices.cmake")):
    subprocess.run(["cmake", "-DSOURCE=" + tree,
                    "-DOUTPUT=" + os.path.join(here, "quillbarrow"),
                    "-P", os.path.join(here, "notices.cmake")], check=True)

native = Pybind11Extension(
    "quillbarrow._native",
    ["src/native.cpp"],
    include_dirs=include_dirs,
    extra_objects=[library],
    libraries=private,
    cxx_std=20,
    # The bindings only move floats; the library does the arithmetic.
    extra_compile_args=["-O2", "-ffp-contract=off", "-fvisibility=hidden"],
    # Relocations resolved and made read-only at load, as Debian hardens.
    extra_link_args=["-Wl,-z,relro,-z,now"],
)

setup(
    version=pkg_config("--modversion")[0],
    packages=["quillbarrow"],
    package_data={"quillbarrow": ["py.typed", "*.pyi", "LICENSE",
                               "THIRD-PARTY.txt"]},
    ext_modules=[native],
)
