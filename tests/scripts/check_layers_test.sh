#!/usr/bin/env bash
# SPDX-FileCopyrightText: TAVO developers
# SPDX-License-Identifier: LicenseRef-TAVO
#
# The layering check on small trees: a tree that keeps its direction passes; an upward
# include, an include of a library not linked, a declared cycle and forbidden links fail, also
# from or to a sub-folder of a subsystem.
set -uo pipefail
check=${1:?path of scripts/check-layers}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failed=0

lib() { # lib <folder> <name> <deps...>
    local folder=$1 name=$2; shift 2
    mkdir -p "$tree/$folder"
    printf 'tavo_add_library(%s SOURCES a.cpp PUBLIC_LIBS %s Qt6::Core)\n' "$name" "$*" \
        > "$tree/$folder/CMakeLists.txt"
    : > "$tree/$folder/$name.h"
}
expect() { # expect <exit status> <case> <fault text or ->
    local want=$1 name=$2 text=$3 out status
    out=$(python3 "$check" "$tree" 2>&1); status=$?
    if [[ $status -ne $want ]] || { [[ $text != - ]] && ! grep -qF -- "$text" <<<"$out"; }; then
        echo "FAILED: $name (exit $status)"; echo "$out"; failed=1
    else
        echo "ok: $name"
    fi
}

lib base base
lib net net tavo::base
lib ui ui tavo::net
printf '#include "net/net.h"\n#include "base/base.h"\n#include <QString>\n#include "ui_x.h"\n' > "$tree/ui/a.cpp"
printf '#include "base/base.h"\n' > "$tree/net/a.cpp"
expect 0 "includes below, through a link of a link" -

printf '#include "ui/ui.h"\n' > "$tree/net/b.cpp"
expect 1 "a lower library includes a higher one" "net/b.cpp: includes ui/ui.h"
rm "$tree/net/b.cpp"

lib side side
printf '#include "side/side.h"\n' > "$tree/net/b.cpp"
expect 1 "a sibling that is not linked" "but net does not link side"
rm -r "$tree/net/b.cpp" "$tree/side"

lib base base tavo::ui
expect 1 "a cycle of links" "cycle between libraries"
lib base base

lib dirserver/areas/one one
lib dirserver/areas/two two tavo::one
expect 1 "areas never use each other" "dirserver/areas/two depends on dirserver/areas/one"
rm -r "$tree/dirserver"

lib client/search/criteria criteria tavo::ui
lib client/search/form form tavo::criteria
lib client/detail detail tavo::form
expect 0 "a subsystem's folders link each other, and the detail links the search" -
lib client/suppliers suppliers tavo::criteria
expect 1 "a subsystem's sub-folder counts as the subsystem" \
    "client/suppliers depends on client/search/criteria"
lib client/suppliers suppliers tavo::ui
lib client/search/criteria criteria tavo::ui tavo::suppliers
expect 1 "and it may not link another subsystem" \
    "client/search/criteria depends on client/suppliers"
rm -r "$tree/client"

lib client/webview webview tavo::ui
lib client/app app tavo::ui
expect 0 "the web engine's library beside the client" -
lib client/app app tavo::ui tavo::webview
expect 1 "the web engine is loaded, never linked" "client/app depends on client/webview"

exit $failed
