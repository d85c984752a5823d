# Sourced by scripts/build, scripts/test and scripts/sanitize with their
# arguments: the number of parallel jobs for the build and for ctest.
# ESC_JOBS, else the number of processors; "-j N", "-jN", "--jobs N" or
# "--jobs=N" among the arguments overrides it. The other arguments are left
# in the array `args`, in order.
jobs=${ESC_JOBS:-$(nproc)}
args=()
while [ $# -gt 0 ]; do
  case $1 in
    -j | --jobs)
      [ $# -ge 2 ] || { echo "$(basename "$0"): $1 needs a number of jobs" >&2; exit 2; }
      jobs=$2
      shift
      ;;
    -j*) jobs=${1#-j} ;;
    --jobs=*) jobs=${1#--jobs=} ;;
    *) args+=("$1") ;;
  esac
  shift
done
case $jobs in
  '' | *[!0-9]* | 0) echo "$(basename "$0"): the number of jobs must be a whole number above 0, not '$jobs'" >&2; exit 2 ;;
esac
# Builds started from here (scripts/test runs scripts/build) use the same.
export ESC_JOBS=$jobs
