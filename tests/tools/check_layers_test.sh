#!/usr/bin/env bash
# tools/check-layers on a scratch tree: the clean tree passes, each planted bad include fails with its
# file:line and rule; then the real tree passes.
# Usage: check_layers_test.sh CHECK_LAYERS REPO_ROOT
set -uo pipefail
check="$1"
repo="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failed=0

put() {  # put FILE LINE...: writes the lines to FILE under the fixture
    mkdir -p "$(dirname "$fixture/$1")"
    local f="$1"
    shift
    printf '%s\n' "$@" >"$fixture/$f"
}

# Every include here is allowed: each layer reaching down, SDL and GL where they belong.
make_clean_tree() {
    fixture="$scratch/tree"
    rm -rf "$fixture"
    put engine/core/Scene.h '#include <glm/glm.hpp>' '#include "engine/math/Angles.h"'
    put engine/platform/Window.cpp '#include <SDL.h>' '#include <SDL_mixer.h>' '#include <epoxy/gl.h>'
    put engine/render/GlMesh.cpp '#include <epoxy/gl.h>' '#include <GL/gl.h>' '#include "engine/ui/Canvas.h"'
    put sdk/analytics/Client.cpp '#include "sdk/analytics/Client.h"' '#include <nlohmann/json.hpp>'
    put game/platform/Services.cpp '#include "engine/core/Log.h"' '#include "sdk/android/JavaVm.h"'
    put game/platform/Local.cpp '#include "../platform/Services.h"'
    put app/Windowed.cpp '#include "game/platform/Services.h"' '#include <SDL.h>' '#include "engine/platform/Window.h"'
    put tests/engine/render/WindowFixture.h '#include <SDL.h>' '#include "app/Windowed.h"'
}

expect_pass() {  # expect_pass WHAT ROOT
    local out
    if ! out="$("$check" "$2" 2>&1)"; then
        echo "FAIL: $1 should pass the layer check:"
        echo "$out"
        failed=$((failed + 1))
    fi
}

# file | the include planted on its line 3 | the rule the message must name
cases=(
    'engine/core/Bad.cpp|#include "game/platform/Services.h"|engine/ must not include game/'
    'engine/core/Bad.h|#include <app/Options.h>|engine/ must not include app/'
    'engine/io/Bad.cpp|#include "sdk/analytics/Client.h"|engine/ must not include sdk/'
    'sdk/analytics/Bad.cpp|#include "engine/core/Log.h"|sdk/ must not include engine/'
    'sdk/android/Bad.cpp|  #  include "game/platform/Services.h"|sdk/ must not include game/'
    'sdk/android/Bad.h|#include "app/Runtime.h"|sdk/ must not include app/'
    'game/platform/Bad.cpp|#include "app/Runtime.h"|game/ must not include app/'
    'game/platform/Bad.cpp|#include "../../app/Runtime.h"|game/ must not include app/'
    'engine/ui/Bad.cpp|#include <SDL.h>|SDL headers belong in engine/platform and app/ only'
    'game/platform/Bad.cpp|#include <SDL2/SDL_mixer.h>|SDL headers belong in engine/platform and app/ only'
    'engine/ui/Bad.cpp|#include <epoxy/gl.h>|OpenGL headers belong in engine/render and engine/platform only'
    'app/Bad.cpp|#include <GL/gl.h>|OpenGL headers belong in engine/render and engine/platform only'
)

make_clean_tree
expect_pass "the clean fixture" "$fixture"

for c in "${cases[@]}"; do
    IFS='|' read -r file include rule <<<"$c"
    make_clean_tree
    put "$file" '// a file that breaks the layering' '#include <vector>' "$include"
    out="$("$check" "$fixture" 2>&1)"
    rc=$?
    if [ "$rc" -eq 0 ] || ! grep -qF "$file:3: $rule" <<<"$out"; then
        echo "FAIL: '$include' in $file: exit $rc, expected a failure naming '$file:3: $rule'; got:"
        echo "$out"
        failed=$((failed + 1))
    fi
done

expect_pass "the repository" "$repo"

total=$((${#cases[@]} + 2))
echo "$((total - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
