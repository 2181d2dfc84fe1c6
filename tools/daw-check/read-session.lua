-- Reports what a saved session holds after the editor check: how many instances of the
-- plug-in each track has, and the automation of one parameter of the first track's instance.
--
-- Settings come from the environment (the interpreter passes no arguments through):
--   CORVEL_SESSION_DIR   directory of the session
--   CORVEL_SESSION_NAME  session name
--   CORVEL_PARAMETER     the parameter's name, e.g. "LB Freq"

local dir = assert (os.getenv ("CORVEL_SESSION_DIR"), "CORVEL_SESSION_DIR not set")
local name = assert (os.getenv ("CORVEL_SESSION_NAME"), "CORVEL_SESSION_NAME not set")
local parameter = assert (os.getenv ("CORVEL_PARAMETER"), "CORVEL_PARAMETER not set")
local pluginName = "K731 Corvel"

local function fail (message)
	print ("FAIL: " .. message)
	os.exit (1)
end

local backend = AudioEngine:set_backend ("None (Dummy)", "", "")
if not backend then fail ("no dummy backend") end
if AudioEngine:start (false) ~= 0 then fail ("engine did not start") end

local s = load_session (dir, name)
if not s then fail ("session not loaded") end

local first = nil
for track in s:get_tracks ():iter () do
	local count = 0
	local i = 0
	while true do
		local proc = track:nth_plugin (i)
		if proc:isnil () then break end
		if proc:display_name () == pluginName then
			count = count + 1
			if first == nil then first = proc end
		end
		i = i + 1
	end
	print ("instances track=\"" .. track:name () .. "\" count=" .. count)
end
if first == nil then fail ("no instance of " .. pluginName) end

local insert = first:to_insert ()
local plug = insert:plugin (0)
for id = 0, plug:parameter_count () - 1 do
	if plug:parameter_label (id) == parameter then
		local ac = insert:to_automatable ():automation_control (
			Evoral.Parameter (ARDOUR.AutomationType.PluginAutomation, 0, id), false)
		if ac:isnil () then fail ("no automation control for \"" .. parameter .. "\"") end
		local list = ac:alist ()
		local low, high = nil, nil
		for event in list:events ():iter () do
			low = (low == nil or event.value < low) and event.value or low
			high = (high == nil or event.value > high) and event.value or high
		end
		print ("automation parameter=\"" .. parameter .. "\" state=" .. tostring (ac:automation_state ())
		       .. " events=" .. list:events ():size ()
		       .. " lowest=" .. tostring (low) .. " highest=" .. tostring (high))
	end
end
close_session ()
