-- args: --scene demo --set android.coreLibraryMissing=true
-- On a device without the maker's core library every bridge operation takes its fallback, and the
-- vibration, timestamp and display queries send their error reports to the crash log.

local logs = {}
local function snapshot()
  local s = state()
  for _, line in ipairs(s.log) do logs[#logs + 1] = line end
  return s
end

expect(state().device ~= nil, "state().device is missing: the app must call game::RegisterPlatformAutomation")
expect(snapshot().device.core_library == false, "run this script with --set android.coreLibraryMissing=true")
expect(wait_until(function() return snapshot().analytics.initialised end, 5), "the analytics service becomes ready")
frames(2)

local density = bridge("GetDensity")
expect(density > 0, "the density falls back to the screen DPI, got " .. tostring(density))
expect(bridge("GetXDPI") == density and bridge("GetYDPI") == density, "both DPIs fall back to the rounded screen DPI")
expect(bridge("GetAppInstallTimestamp") == -1, "no install timestamp")
expect(bridge("GetMillisecondsSinceBoot") == -1, "no time since boot")
expect(bridge("AppRunId") == 48276, "the fallback run id")
expect(bridge("GetSelfPackageName") == "Unknown", "the fallback package name")
expect(bridge("GetPackageList", "com.zandel.") == "", "no installed games")
expect(bridge("DoesAppContainBadPermissions") == false, "no bad permissions")
expect(bridge("GetLaunchIntentExtras") == "", "no launch extras")
bridge("DoVibration", 100, 0.5)
bridge("DoHapticFeedback", 1)
bridge("StopVibration")
bridge("DisplayToastMessage", "hello")
bridge("SendNotification", 1, "daily", "Title", "Body", 60, "small", "large", true)
frames(2)

local s = snapshot()
expect(#s.device.toasts_shown == 0, "no toast reached a device")
expect(#s.device.vibrations == 0, "no vibration reached a device")
expect(#s.device.notifications == 0, "no notification reached a device")
expect(s.device.bridge.script_initialised and not s.device.bridge.classes.Vibration, "bound once, without classes")

local expected = {
  "Java DPI error", "Java XDPI error", "Java YDPI error", "Install timestamp failure",
  "Miliseconds since boot failure", "Vibration error", "Haptic feedback error", "Stop vibration error",
}
local crash = s.analytics.crash_log
expect(#crash == #expected, "expected " .. #expected .. " error reports, got " .. #crash .. ": " .. table.concat(crash, ", "))
for i, want in ipairs(expected) do
  expect(crash[i] == want, "error report " .. i .. " should be '" .. want .. "', got '" .. tostring(crash[i]) .. "'")
end
local stopping = false
for _, l in ipairs(logs) do
  if l == "[info] Stopping vibration.." then stopping = true end
end
expect(stopping, "StopVibration always logs")
