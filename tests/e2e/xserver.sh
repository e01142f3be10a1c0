# Starts and stops an X server of the end-to-end tests' own. Sourced, not run.
#   xserver_start gamemode|fallback DESKTOP DIR
# gamemode: Xorg with the dummy video driver, which can switch to 1024x768:32@60.
# fallback: Xvfb, which cannot switch modes.
# DESKTOP is 1024x768 or 1280x1024; DIR a scratch folder for the server's files.
# Returns 0 with DISPLAY exported and XSERVER_PID set; 77 when this machine cannot run that
# server (the reason on stdout); 1 when the server did not start (its output on stdout).
# xserver_stop ends the server that xserver_start started.

XSERVER_PID=""

xserver_start() {
    local mode=$1 desktop=$2 dir=$3
    mkdir -p "$dir"
    # -displayfd lets the server pick a free display number and tell us which.
    case $mode in
    gamemode)
        [ "$(id -u)" -eq 0 ] || { echo "Xorg with the dummy driver needs root here"; return 77; }
        command -v Xorg >/dev/null || { echo "Xorg not installed"; return 77; }
        [ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ] ||
            { echo "dummy video driver not installed"; return 77; }
        mkdir -p "$dir/xorg.conf.d"
        cat >"$dir/xorg.conf" <<CONF
Section "ServerFlags"
  Option "DontVTSwitch" "true"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 28.0-80.0
  VertRefresh 48.0-75.0
  Modeline "1280x1024" 108.00 1280 1328 1440 1688 1024 1025 1028 1066 +hsync +vsync
  Modeline "1024x768" 65.00 1024 1048 1184 1344 768 771 777 806 -hsync -vsync
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "$desktop" "1024x768"
    Virtual ${desktop/x/ }
  EndSubSection
EndSection
CONF
        Xorg -config "$dir/xorg.conf" -configdir "$dir/xorg.conf.d" -noreset -nolisten tcp \
            -novtswitch -sharevts -logfile "$dir/Xorg.log" -displayfd 3 \
            3>"$dir/display" >"$dir/server.out" 2>&1 &
        ;;
    fallback)
        command -v Xvfb >/dev/null || { echo "Xvfb not installed"; return 77; }
        # -noreset: without it the server resets whenever its last client leaves, and the
        # next run of the game could find no display while it does.
        Xvfb -screen 0 "${desktop}x24" -nolisten tcp -noreset -displayfd 3 \
            3>"$dir/display" >"$dir/server.out" 2>&1 &
        ;;
    *) echo "unknown X server mode $mode"; return 1 ;;
    esac
    XSERVER_PID=$!
    for _ in $(seq 100); do
        [ -s "$dir/display" ] && break
        kill -0 "$XSERVER_PID" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$dir/display" ]; then
        cat "$dir/server.out"
        [ "$mode" = gamemode ] && { echo "Xorg with the dummy driver did not start here"; return 77; }
        echo "X server did not start"
        return 1
    fi
    export DISPLAY=":$(head -n1 "$dir/display")"
}

xserver_stop() {
    [ -n "$XSERVER_PID" ] || return 0
    kill "$XSERVER_PID" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$XSERVER_PID" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$XSERVER_PID" 2>/dev/null
    XSERVER_PID=""
}
