#!/bin/bash
# The Background Wizard on a real X server: its preview window at the screen's corner, as large
# as the picture, must not stay in front of the wizard it overlaps (the author could no longer
# reach the wizard's controls). The check is the editor test
# BackWizTest.OnScreenTheWizardStaysInFrontOfItsPreview, which is skipped off an X server.
#
#   xvfb_background_wizard.sh <build folder>
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

run_editor_tests_on_screen 'BackWizTest.OnScreenTheWizardStaysInFrontOfItsPreview' 1 bare "$@"
