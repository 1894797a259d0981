# Sourced by the scripts that run MIV in a scratch folder of their own.
#
# remove_work_folder FOLDER: removes the folder once no process works in it any more. Ending a
# tmux server hangs up the MIV in its pane, and that MIV still saves its memory cells and
# options there for a moment; removing the folder under it fails with "Directory not empty".
# Waits at most 5 seconds, and never fails the script that cleans up.
remove_work_folder() {
    local folder="$1" deadline=$((SECONDS + 5)) process cwd busy
    while :; do
        busy=""
        for process in /proc/[0-9]*; do
            cwd="$(readlink "$process/cwd" 2>/dev/null)" || continue
            if [[ "$cwd" == "$folder" || "$cwd" == "$folder"/* ]]; then
                busy=yes
                break
            fi
        done
        [ -n "$busy" ] && [ "$SECONDS" -lt "$deadline" ] || break
        sleep 0.02
    done
    rm -rf "$folder" 2>/dev/null || rm -rf "$folder" || true
}
