# Shared settings of scripts/run and scripts/test (sourced, not run).
# ccache keeps its cache outside the clone, so a fresh clone reuses earlier builds.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/vel-ccache}"
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
# ccache keys on the compiler's path and arguments, not on where the clone lies.
export CCACHE_BASEDIR="$(pwd)"
export CCACHE_NOHASHDIR=1
