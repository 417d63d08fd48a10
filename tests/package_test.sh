#!/bin/sh
# cpack -G DEB makes a package with proper control fields, and a program
# unpacked from it runs.
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/*.deb)

field() { dpkg-deb -f "$deb" "$1"; }
check() {
	if [ "$2" != "$3" ]; then
		echo "$1: '$2', expected '$3'"
		exit 1
	fi
}
check Package "$(field Package)" quillbarrow-calculators
check Version "$(field Version)" 1.0.0
check Section "$(field Section)" utils
check Architecture "$(field Architecture)" "$(dpkg --print-architecture)"
case $(field Maintainer) in
*" <"*@*">") ;;
*) echo "Maintainer: '$(field Maintainer)'"; exit 1 ;;
esac
dpkg-deb -x "$deb" "$work/root"
# dpkg-shlibdeps computes Depends from the shared libraries the programs
# need: libc6 for a dynamic build, nothing for a static one.
if readelf -d "$work/root/usr/bin/abvcalc" | grep -q NEEDED; then
	case $(field Depends) in
	*libc6*) ;;
	*) echo "Depends without libc6: '$(field Depends)'"; exit 1 ;;
	esac
else
	check Depends "$(field Depends)" ""
fi
[ -n "$(field Description)" ] || { echo "no Description"; exit 1; }

out=$(printf '1.050 1.010 n' | setsid "$work/root/usr/bin/abvcalc")
case $out in
*"Your beer has * 5.25 * percent alcohol by volume"*) ;;
*) echo "packaged abvcalc printed:"; echo "$out"; exit 1 ;;
esac
[ -f "$work/root/usr/share/man/man1/ibucalc.1.gz" ] ||
	{ echo "no manual page in the package"; exit 1; }
