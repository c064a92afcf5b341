# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Sourced, after tools/xvfb_session.sh, by the scripts that look at the Windows program under
# Wine: its windows are found by their class (Wine names it after the .exe), since Wine's
# windows carry the pid of a Wine process, not of the program that was started.

visible_windows() { xdotool search --onlyvisible --classname '^quorava\.exe$' 2>/dev/null || true; }
