#!/bin/sh
# The layering of the program's folders, checked on the sources:
# - src/platform includes nothing above it;
# - src/shared (and its widgets) includes only shared and platform;
# - the gallery's core (model, templates, generation) includes only the
#   gallery's lower floors, shared and platform, and its floors keep their
#   order: model, then templates, then generation, then window;
# - src/appcore (what every window needs of the application) includes no
#   window folder: only appcore, the gallery's model, shared and platform;
# - nothing below the root includes src/app;
# - only src/app includes another folder's window header (win_*.h), the
#   shared layer's own windows aside; no header includes a window header;
# - no .cpp outside src/app and src/appcore defines a member of App.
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

sources() { # folders -> their .h and .cpp files
    for d in "$@"; do [ -d "$d" ] && find "$d" -name '*.h' -o -name '*.cpp'; done
}

# keep FOLDER WHAT ALLOWED...: every include of a file under FOLDER that
# names a folder starts with one of the ALLOWED prefixes.
keep() {
    folder=$1 what=$2
    shift 2
    for f in $(sources "$folder"); do
        for inc in $(includes "$f"); do
            case "$inc" in */*) ;; *) continue ;; esac
            ok=0
            for a in "$@"; do case "$inc" in "$a"/*) ok=1 ;; esac; done
            [ "$ok" = 1 ] || breach "$f includes $inc, above $what"
        done
    done
}

keep platform "the platform layer" platform
keep shared "the shared layer" shared platform
keep appcore "the application's core" appcore gallery/model shared platform

# The gallery's floors, lowest first: a floor includes no gallery folder
# above it, and the core's floors nothing above the shared layer.
below=""
for floor in gallery/model gallery/templates gallery/generation; do
    below="$below $floor"
    # shellcheck disable=SC2086
    keep "$floor" "the $floor floor" $below shared platform
done
for f in $(sources gallery/window); do
    for inc in $(includes "$f"); do
        case "$inc" in gallery/window/* | gallery/model/* | gallery/templates/* | gallery/generation/*) ;;
        gallery/*) breach "$f includes $inc, above the gallery/window floor" ;;
        esac
    done
done

# A file's folder: its first component, the gallery's first two.
folder_of() {
    case "$1" in
    gallery/*) echo "$1" | cut -d/ -f1-2 ;;
    *) echo "${1%%/*}" ;;
    esac
}

for f in $(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||'); do
    own=$(folder_of "$f")
    for inc in $(includes "$f"); do
        case "$own:$inc" in
        app:*) ;;
        *:app/*) breach "$f includes $inc: only the root includes src/app" ;;
        *:shared/win_*.h) ;;
        *:*/win_*.h)
            case "$f" in *.h) breach "$f includes the window header $inc" ;; esac
            [ "$(folder_of "$inc")" = "$own" ] || breach "$f includes $inc, another folder's window" ;;
        esac
    done
done

for f in $(find . -name '*.cpp' ! -path './app/*' ! -path './appcore/*'); do
    if grep -nE '^([A-Za-z_][A-Za-z0-9_:<>,*& ]*[ *&])?App::~?[A-Za-z_][A-Za-z0-9_]*[[:space:]]*\(' "$f" >/dev/null; then
        breach "${f#./} defines a member of App outside src/app and src/appcore"
    fi
done

[ "$status" -eq 0 ] && echo "layering: every folder keeps to its layer"
exit "$status"
