# The buses a screen reader listens on, for the test's own: a session bus of the test's (never
# the user's) and on it the accessibility bus (at-spi-bus-launcher, which starts its bus and
# the registry), with accessibility turned on as a desktop does when a screen reader runs.
# Sourced after lib.sh, whose cleanup ends them. Call it after e2e_private_display: the
# accessibility bus writes its address on the display's root window.

accessibility_session() {
    local dir="$E2E_WORK/buses" i
    command -v dbus-daemon >/dev/null || e2e_fail "dbus-daemon is missing: run bash tools/install-deps.sh --test"
    [ -x /usr/libexec/at-spi-bus-launcher ] || e2e_fail "at-spi2-core is missing: run bash tools/install-deps.sh --test"
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || e2e_fail "pyatspi is missing: run bash tools/install-deps.sh --test"
    mkdir -m 700 "$dir"
    # A plain session bus that starts no services by itself.
    cat >"$dir/session.conf" <<CONF
<busconfig>
  <type>session</type>
  <listen>unix:dir=$dir</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    dbus-daemon --config-file="$dir/session.conf" --nofork --nopidfile --print-address=3 3>"$dir/address" \
        >"$dir/session-bus.log" 2>&1 &
    E2E_SERVERS=("$!" "${E2E_SERVERS[@]}")
    for ((i = 0; i < 100; i++)); do
        [ -s "$dir/address" ] && break
        sleep 0.1
    done
    [ -s "$dir/address" ] || { cat "$dir/session-bus.log" >&2; e2e_fail "the test's session bus did not start"; }
    export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dir/address")
    unset AT_SPI_BUS_ADDRESS
    # Ended before the session bus (the list is ended in order); its own bus and the registry go with it.
    GSETTINGS_BACKEND=memory /usr/libexec/at-spi-bus-launcher --launch-immediately >"$dir/launcher.log" 2>&1 &
    E2E_SERVERS=("$!" "${E2E_SERVERS[@]}")
    for ((i = 0; i < 100; i++)); do
        dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
        sleep 0.1
    done
    dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null 2>&1 ||
        { cat "$dir/launcher.log" >&2; e2e_fail "the accessibility bus did not start"; }
    e2e_log "accessibility bus on the session bus $DBUS_SESSION_BUS_ADDRESS"
}
