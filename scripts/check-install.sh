#!/usr/bin/env bash
# Installs the build into a temporary prefix as a packager would and checks
# the tree: the desktop file and the metainfo pass their validators (when
# installed), the launcher names the windows' class, the theme has a scalable and a 48 px icon, both manual pages
# render, share/lumarind holds only the program's resources, and the
# installed program answers and starts from there.
set -uo pipefail
build=${1:?usage: check-install.sh BUILD_DIR}
prefix=$(mktemp -d)
home=$(mktemp -d)
trap 'rm -rf "$prefix" "$home"' EXIT
status=0
fail() { echo "install: $*"; status=1; }

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "install: cmake --install failed"; exit 1; }
id=fr.brenvik.Lumarind
share=$prefix/share

desktop=$share/applications/$id.desktop
[ -f "$desktop" ] || fail "no $id.desktop"
if command -v desktop-file-validate >/dev/null; then
    out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
    [ -z "$out" ] || fail "desktop-file-validate: $out"
fi
# Docks tie a window to its launcher by the window's WM_CLASS, whose class is
# the application's name.
grep -qx 'StartupWMClass=Lumarind' "$desktop" 2>/dev/null || fail "$id.desktop lacks StartupWMClass=Lumarind, the windows' WM_CLASS"
metainfo=$share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "no $id.metainfo.xml"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" >/dev/null 2>&1 || fail "appstreamcli: $(appstreamcli validate --no-net "$metainfo" 2>&1)"
fi
[ -f "$share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
[ -f "$share/icons/hicolor/48x48/apps/$id.png" ] || fail "no 48x48 icon"
for page in lumarind lumarind-screencapture; do
    man=$share/man/man1/$page.1
    [ -f "$man" ] || { fail "no $page(1)"; continue; }
    if command -v man >/dev/null; then
        text=$(MANWIDTH=80 man -l "$man" 2>&1) || fail "man -l $page.1: $text"
        grep -q "${page^^}" <<<"$text" || fail "$page.1 does not render its name"
    fi
done
for extra in "$share/lumarind/lumarind.desktop" "$share/lumarind/$id.desktop" "$share/lumarind/icons" "$share/lumarind/man"; do
    [ -e "$extra" ] && fail "share/lumarind holds ${extra#$share/lumarind/}, which the program does not read"
done

version=$("$prefix/bin/lumarind" --version) || fail "lumarind --version failed"
[[ "$version" == "Lumarind "[0-9]* ]] || fail "lumarind --version printed '$version'"

# A first start from the prefix, in a home of its own: it stays up until it
# is told to go (the first signal waits for its about window, the second ends it).
mkdir -m 700 "$home/run"
HOME=$home XDG_RUNTIME_DIR=$home/run XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config \
    QT_QPA_PLATFORM=offscreen "$prefix/bin/lumarind" >"$home/out.txt" 2>&1 &
pid=$!
for _ in $(seq 100); do
    ls -d "$home/data"/*/ >/dev/null 2>&1 && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
sleep 0.5
if kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid"; sleep 0.5; kill -TERM "$pid" 2>/dev/null
    wait "$pid"; rc=$?
    [ "$rc" -eq 0 ] || fail "the installed lumarind ended with $rc: $(head -c 500 "$home/out.txt")"
    ls "$home/data"/*/"Lumarind Prefs.txt" >/dev/null 2>&1 || fail "the installed lumarind wrote no preferences"
else
    wait "$pid"; fail "the installed lumarind did not stay up (exit $?): $(head -c 500 "$home/out.txt")"
fi

[ "$status" -eq 0 ] && echo "install: the installed tree is complete and the program starts from it"
exit "$status"
