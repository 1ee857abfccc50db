#!/usr/bin/env bash
# Checks what scripts/setup.sh asks of apt: it installs only the packages dpkg does not know
# as installed, in one transaction, and apt runs with DEBIAN_FRONTEND=noninteractive whether
# setup.sh runs as root or as a user through sudo, whose env_reset drops every variable the
# caller set (so the variable must be given to the command sudo runs, not to sudo itself).
#
# apt-get, apt-cache, dpkg-query and sudo are stand-ins on PATH that record what they were
# given; nothing is installed. The stand-in sudo resets the environment as sudo's env_reset
# does (a few variables kept, PATH its own) and runs the command as the same user. Where the
# check runs as root, setup.sh runs both as root and, through setpriv, as the user nobody;
# as any other user, it runs as that user.
#
# Usage: tests/setup_check.sh [SETUP_SH]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
setup=${1:-$here/../scripts/setup.sh}
# shellcheck source=tests/check_support.sh
source "$here/check_support.sh"
check_start setup-check
bin=$work/bin
log=$work/apt-get.log
out=$work/out
mkdir "$bin"
cp "$setup" "$work/setup.sh"

# sudo: env_reset's environment (Debian's sudoers: env_reset, secure_path), with the
# stand-ins first on its PATH; SUDO_USER tells the stand-in apt-get that sudo ran it. The
# log's name is the one variable it passes on beyond those: the stand-ins need it to record
# anything.
cat > "$bin/sudo" << EOF
#!/bin/sh
exec /usr/bin/env -i PATH="$bin:/usr/sbin:/usr/bin:/sbin:/bin" HOME=/root LOGNAME=root USER=root \\
  SHELL=/bin/sh TERM="\${TERM:-dumb}" SUDO_USER="\$(id -un)" TARVO_CHECK_LOG="\$TARVO_CHECK_LOG" "\$@"
EOF
# apt-get: one line per call: how it was reached, the frontend and its arguments.
cat > "$bin/apt-get" << 'EOF'
#!/bin/sh
printf 'apt-get via=%s frontend=%s args=%s\n' "${SUDO_USER:+sudo}" "${DEBIAN_FRONTEND:-unset}" "$*" \
  >> "$TARVO_CHECK_LOG"
EOF
# apt-cache: every package is known (setup.sh asks it which name the QR code generator has).
printf '#!/bin/sh\nexit 0\n' > "$bin/apt-cache"
# dpkg-query: the packages named in the file missing (as |one|other|) are not installed, every
# other one is.
cat > "$bin/dpkg-query" << EOF
#!/bin/sh
for p; do :; done
. "$work/missing"
case \$missing in
  *"|\$p|"*)
    echo "dpkg-query: no packages found matching \$p" >&2
    exit 1 ;;
esac
printf 'install ok installed'
EOF
chmod 755 "$work" "$bin" "$bin"/*
# Written by apt-get as the user that runs setup.sh.
: > "$log"
chmod 666 "$log"

# Runs setup.sh with ARGS as USER (root, the user the check runs as, or nobody through
# setpriv) in a plain environment, without DEBIAN_FRONTEND; its apt-get calls in $log, its
# output in $out, its status in $status.
run_setup() {
  local user=$1
  shift
  : > "$log"
  local as=()
  if [ "$user" = nobody ]; then
    as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi
  status=0
  "${as[@]}" /usr/bin/env -i PATH="$bin:/usr/bin:/bin" HOME="$work" TARVO_CHECK_LOG="$log" \
    bash "$work/setup.sh" "$@" > "$out" 2>&1 < /dev/null || status=$?
}

# Who runs setup.sh: "user" is nobody where the check runs as root, else the user it runs as;
# "root" rows run only where the check runs as root.
if [ "$(id -u)" -eq 0 ]; then
  user=nobody
else
  user=$(id -un)
fi

# who | case | missing packages | setup.sh's arguments | its status | the apt-get calls'
# arguments, ;-separated, each of which must come with DEBIAN_FRONTEND=noninteractive,
# through sudo unless as root
cases=(
  "user|two-missing|pkg-config libsdl1.2-dev||0|update -qq;install -y -qq --no-install-recommends libsdl1.2-dev pkg-config"
  "root|two-missing|pkg-config libsdl1.2-dev||0|update -qq;install -y -qq --no-install-recommends libsdl1.2-dev pkg-config"
  "user|none-missing|||0|"
  "user|unknown-option|pkg-config|--everything|2|"
)
for row in "${cases[@]}"; do
  IFS='|' read -r who name missing arguments want_status calls <<< "$row"
  via=sudo
  if [ "$who" = root ]; then
    [ "$(id -u)" -eq 0 ] || continue
    via=""
  else
    who=$user
  fi
  case_name=$name-$who
  printf 'missing="|%s|"\n' "${missing// /|}" > "$work/missing"
  read -r -a argv <<< "$arguments"
  run_setup "$who" "${argv[@]}"
  if [ "$status" -ne "$want_status" ]; then
    fail "$case_name: setup.sh ended with $status, not $want_status: $(< "$out")"
    continue
  fi
  if [ "$status" -eq 2 ] && ! grep -q '^usage: scripts/setup.sh' "$out"; then
    fail "$case_name: no usage line: $(< "$out")"
  fi
  want=""
  IFS=';' read -r -a expected <<< "$calls"
  for call in "${expected[@]}"; do
    want+="apt-get via=$via frontend=noninteractive args=$call"$'\n'
  done
  want=${want%$'\n'}
  got=$(< "$log")
  [ "$got" = "$want" ] \
    || fail "$case_name: apt-get was called as"$'\n'"${got:-(not at all)}"$'\n'"and not as"$'\n'"${want:-(not at all)}"
done

check_end setup
