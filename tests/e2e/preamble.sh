# The opening of every end-to-end test, sourced as its first line:
#   source "$(dirname "$0")/preamble.sh"
# Strict mode, the helpers of lib.sh and play_lib.sh, the test's own folder, X server and
# sound server (play_init with the test's arguments), and the programs beside the game:
# $command (zarnelo-command), $probe (zarnelo-command-probe) and $source_dir.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/play_lib.sh"
play_init "$@"
command=${ZARNELO_COMMAND:-$(dirname "$ZARNELO")/command/zarnelo-command}
probe=${ZARNELO_COMMAND_PROBE:-$(dirname "$ZARNELO")/tests/zarnelo-command-probe}
source_dir=${ZARNELO_SOURCE_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
