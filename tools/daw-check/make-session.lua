-- Builds a session for the checks: stereo audio tracks holding a few seconds of noise
-- recorded from the dummy backend, each with the plug-in as its first processor and chosen
-- switches on.
--
-- Settings come from the environment (the interpreter passes no arguments through):
--   CORVEL_SESSION_DIR   directory of the new session (must not exist)
--   CORVEL_SESSION_NAME  session name
--   CORVEL_SWITCHES      comma-separated parameter names to switch on, e.g. "OS,Hammer SW"
--   CORVEL_SECONDS       seconds of noise to record (default 4)
--   CORVEL_TRACKS        number of tracks, each with its own instance (default 1)
--   CORVEL_TOUCH         comma-separated parameter names of the first track's instance
--                        whose automation is set to Touch (default none)

local dir = assert (os.getenv ("CORVEL_SESSION_DIR"), "CORVEL_SESSION_DIR not set")
local name = assert (os.getenv ("CORVEL_SESSION_NAME"), "CORVEL_SESSION_NAME not set")
local switches = os.getenv ("CORVEL_SWITCHES") or ""
local seconds = tonumber (os.getenv ("CORVEL_SECONDS") or "4")
local trackCount = tonumber (os.getenv ("CORVEL_TRACKS") or "1")
local touch = os.getenv ("CORVEL_TOUCH") or ""
local pluginName = "K731 Corvel"

local function fail (message)
	print ("FAIL: " .. message)
	os.exit (1)
end

local backend = AudioEngine:set_backend ("None (Dummy)", "", "")
if not backend then fail ("no dummy backend") end
backend:set_device_name ("Uniform White Noise")
if AudioEngine:start (false) ~= 0 then fail ("engine did not start") end

local s = create_session (dir, name, 48000)
if not s then fail ("session not created") end

local tracks = s:new_audio_track (2, 2, nil, trackCount, "Noise", ARDOUR.PresentationInfo.max_order,
                                  ARDOUR.TrackMode.Normal, true, false)
if tracks:size () ~= trackCount then fail ("tracks not created") end

local wanted = {}
for w in string.gmatch (switches, "[^,]+") do wanted[w] = true end
local touched = {}
for w in string.gmatch (touch, "[^,]+") do touched[w] = true end

local first = true
for track in tracks:iter () do
	local plugin = ARDOUR.LuaAPI.new_plugin (s, pluginName, ARDOUR.PluginType.VST3, "")
	if plugin:isnil () then fail ("plug-in \"" .. pluginName .. "\" not found (is the bundle scanned?)") end
	if track:add_processor_by_index (plugin, 0, nil, true) ~= 0 then fail ("plug-in not added") end

	-- Parameters are found by their names, so the check does not depend on their order.
	local insert = plugin:to_insert ()
	local plug = insert:plugin (0)
	local found = {}
	local control = 0
	for id = 0, plug:parameter_count () - 1 do
		if plug:parameter_is_control (id) and plug:parameter_is_input (id) then
			local label = plug:parameter_label (id)
			if wanted[label] then
				ARDOUR.LuaAPI.set_processor_param (plugin, control, 1)
				found[label] = true
				print ("switched on: " .. label .. " (control " .. control .. ") = "
				       .. tostring (ARDOUR.LuaAPI.get_processor_param (plugin, control, false)))
			end
			if first and touched[label] then
				local ac = insert:to_automatable ():automation_control (
					Evoral.Parameter (ARDOUR.AutomationType.PluginAutomation, 0, id), false)
				if ac:isnil () then fail ("no automation control for \"" .. label .. "\"") end
				ac:set_automation_state (ARDOUR.AutoState.Touch)
				found[label] = true
				print ("touch automation: " .. label .. " on " .. track:name ())
			end
			control = control + 1
		end
	end
	for w in pairs (wanted) do
		if not found[w] then fail ("no parameter named \"" .. w .. "\"") end
	end
	if first then
		for w in pairs (touched) do
			if not found[w] then fail ("no parameter named \"" .. w .. "\"") end
		end
	end
	first = false

	track:rec_enable_control ():set_value (1, PBD.GroupControlDisposition.NoGroup)
end

-- Record the noise.
s:maybe_enable_record (false)
s:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep (math.floor (seconds * 1000000))
s:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
for i = 1, 100 do
	if not s:transport_rolling () then break end
	ARDOUR.LuaAPI.usleep (50000)
end
ARDOUR.LuaAPI.usleep (500000)
s:disable_record (false, false)
for track in tracks:iter () do
	track:rec_enable_control ():set_value (0, PBD.GroupControlDisposition.NoGroup)
	local regions = track:playlist ():region_list ():size ()
	if regions < 1 then fail ("nothing was recorded on " .. track:name ()) end
	print ("regions on " .. track:name () .. ": " .. regions)
end

s:save_state ("", false, false, false, false, false)
print ("saved " .. dir .. "/" .. name .. ".ardour")
close_session ()
