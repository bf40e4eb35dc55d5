#!/bin/sh
# The layering of the program's folders, checked on the sources:
# - src/platform includes nothing above it;
# - src/shared (and its widgets) includes only shared and platform;
# - the gallery's floors: model, then templates, then generation, then window;
# - no header includes a window header (win_*.h);
# - no .cpp outside src/app defines a member of App.
# Prints every breach and fails when there is one.
set -u
src=${1:-$(dirname "$0")/../src}
cd "$src" || exit 2
status=0
breach() {
    echo "layering: $1"
    status=1
}

includes() { # file -> the quoted includes it names
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"
}

for f in $(find platform -name '*.h' -o -name '*.cpp'); do
    for inc in $(includes "$f"); do
        case "$inc" in
        platform/*) ;;
        */*) breach "$f includes $inc, above the platform layer" ;;
        esac
    done
done

for f in $(find shared -name '*.h' -o -name '*.cpp'); do
    for inc in $(includes "$f"); do
        case "$inc" in
        shared/* | platform/*) ;;
        */*) breach "$f includes $inc, above the shared layer" ;;
        esac
    done
done

# The gallery's floors, lowest first: a floor includes no gallery folder above it.
floors="gallery/model gallery/templates gallery/generation gallery/window"
below=""
for floor in $floors; do
    below="$below $floor"
    [ -d "$floor" ] || continue
    for f in $(find "$floor" -name '*.h' -o -name '*.cpp'); do
        for inc in $(includes "$f"); do
            case "$inc" in
            gallery/*)
                ok=0
                for b in $below; do case "$inc" in "$b"/*) ok=1 ;; esac; done
                [ "$ok" = 1 ] || breach "$f includes $inc, above the $floor floor" ;;
            esac
        done
    done
done

for f in $(find . -name '*.h'); do
    for inc in $(includes "$f"); do
        case "$inc" in
        */win_*.h) breach "${f#./} includes the window header $inc" ;;
        esac
    done
done

for f in $(find . -name '*.cpp' ! -path './app/*'); do
    if grep -nE '^([A-Za-z_][A-Za-z0-9_:<>,*& ]*[ *&])?App::~?[A-Za-z_][A-Za-z0-9_]*[[:space:]]*\(' "$f" >/dev/null; then
        breach "${f#./} defines a member of App outside src/app"
    fi
done

[ "$status" -eq 0 ] && echo "layering: every folder keeps to its layer"
exit "$status"
