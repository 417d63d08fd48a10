#!/bin/sh
# usage: check_git_test.sh SOURCE
# scripts/check in a clone that another user owns, as a container job's
# checkout is, with a platform header planted in a model: git refuses the
# clone, and the check must fail at once, saying so, rather than read
# the refusal as "nothing found" and go on to build.
set -eu
source=$1
if [ "$(id -u)" -ne 0 ]; then
	echo "not root: no clone of another user's to make"
	exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No global or system configuration that might trust every clone.
export GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1
# The sources as they stand, in a repository of their own.
mkdir "$work/clone"
tar -C "$source" --exclude='./build*' --exclude=./.git \
	--exclude=./node_modules -cf - . | tar -C "$work/clone" -xf -
cd "$work/clone"
git init -q
git add -A
git -c user.name=test -c user.email=test@invalid commit -qm sources
sed -i '1i #include <unistd.h>' models/gravity.cpp
# Should the check go on, it stops at the first install, having said so.
printf '#!/bin/sh\necho "scripts/need ran"\nexit 1\n' >scripts/need
chown -R nobody .
status=0
timeout 60 sh scripts/check >"$work/out" 2>&1 || status=$?
if [ "$status" -eq 0 ] || grep -q 'scripts/need ran' "$work/out" ||
	! grep -q '^scripts/check: git cannot read this clone' "$work/out"; then
	echo "scripts/check in another user's clone: status $status"
	cat "$work/out"
	exit 1
fi
echo "scripts/check fails at once in a clone git refuses"
