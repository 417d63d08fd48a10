#!/bin/sh
# usage: version_test.sh SOURCE VERSION
# The version is written once, in CMakeLists.txt's project(). A release
# tag must name it (vX.Y.Z, or vX.Y.Z-rcN for a pre-release), and a wrong
# one is refused at once, before any build is looked at. Then a copy of
# the sources is given the next version as docs/building.md says (the
# version in project() and a changelog entry), built, and its package,
# its programs, the library's Python and npm packages and its release
# notes all say the new version, its manual
# pages say it and pass their test and its package repeats byte for byte.
set -eu
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/tree
mkdir "$tree"
tar -C "$source" --exclude='./build*' --exclude=./.git \
	--exclude=./node_modules -cf - . | tar -C "$tree" -xf -
release=$tree/packaging/release_files.sh
version=$2

failed=0
while read -r tag expected; do
	out=$(sh "$release" --check-tag "$tag" 2>&1) || out="refused: $out"
	case $expected:$out in
	true:prerelease=true | false:prerelease=false) ;;
	refused:"refused: release_files.sh: the tag $tag is neither"*) ;;
	*)
		echo "tag $tag: $out (expected $expected)"
		failed=1
		;;
	esac
done <<TAGS
v$version false
v$version-rc1 true
v$version-rc12 true
$version refused
v$version-rc refused
v$version-rc0 refused
v$version-beta1 refused
v$version.1 refused
v9.9.9 refused
TAGS
# No build there: the tag is what it stops at.
out=$(sh "$release" "$work/dist" v9.9.9 2>&1) && failed=1
case $out in
"release_files.sh: the tag v9.9.9 is neither"*) ;;
*) echo "a wrong tag without builds: $out"; failed=1 ;;
esac
[ ! -e "$work/dist" ] || { echo "a wrong tag made $work/dist"; failed=1; }
[ "$failed" -eq 0 ] || exit 1
echo "tags: the version's and its pre-releases', others refused at once"

# The next version, as docs/building.md says to make it.
next=$(echo "$version" | awk -F. '{ print $1 "." $2 "." $3 + 1 }')
sed -i "s/^\(	VERSION \)$version\$/\1$next/" "$tree/CMakeLists.txt"
{
	printf 'quillbarrow-calculators (%s) unstable; urgency=medium\n\n' \
		"$next"
	printf '  * A test of the next version.\n\n'
	printf ' -- Quillbarrow Calculators Team <calculators@quillbarrow.invalid>  %s\n\n' \
		"$(date -R -u)"
	cat "$tree/packaging/changelog"
} >"$work/changelog"
mv "$work/changelog" "$tree/packaging/changelog"
cmake -S "$tree" -B "$tree/build" -DCMAKE_BUILD_TYPE=Release \
	-DBUILD_TESTING=OFF >/dev/null
cmake --build "$tree/build" -j 4 >/dev/null

sh "$source/tests/e2e/package_test.sh" "$tree/build" "$tree"
CALCULATORS=$(cat "$tree/build/calculators") \
	sh "$source/tests/e2e/manual_test.sh" "$tree/build/man" \
	"$tree/build/programs" "$tree/README.md"
for page in "$tree"/build/man/*.1; do
	grep -q "^\.TH .* \"quillbarrow-calculators $next\" " "$page" ||
		{ echo "$page: $(head -n 1 "$page")"; exit 1; }
done
sh "$source/tests/e2e/reproducible_test.sh" "$tree"
shown=$("$tree/build/programs/abvcalc" --version)
[ "$shown" = "abvcalc (quillbarrow-calculators) $next" ] ||
	{ echo "abvcalc --version: $shown"; exit 1; }
# The library's packages for other languages take it from there too: the
# Python package from the pkg-config file, the npm one from its build.
grep -qx "Version: $next" "$tree/build/library/quillbarrow.pc" ||
	{ echo "quillbarrow.pc: $(grep Version "$tree/build/library/quillbarrow.pc")"; exit 1; }
NODE_PATH=/usr/share/nodejs emcmake cmake -S "$tree/js" -B "$work/js" \
	>/dev/null
shown=$(node -p "require('$work/js/package/package.json').version")
[ "$shown" = "$next" ] || { echo "the npm package's version: $shown"; exit 1; }
sh "$release" --notes >"$work/notes"
grep -qx '  \* A test of the next version\.' "$work/notes" ||
	{ echo "release notes:"; cat "$work/notes"; exit 1; }
[ "$(sh "$release" --check-tag "v$next")" = prerelease=false ] ||
	{ echo "v$next refused"; exit 1; }
echo "version $next: the package, the programs and the notes say it"
