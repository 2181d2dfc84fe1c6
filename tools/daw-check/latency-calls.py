# gdb script: prints, without stopping, every place where the plug-in sets its latency and
# where the VST3 wrapper passes a restart on to the host, with the calling thread and a
# short call path. Loaded by latency-calls.sh.
import gdb
import os
import time

started = time.monotonic ()

gdb.execute ("set breakpoint pending on")
gdb.execute ("set pagination off")
gdb.execute ("set print thread-events off")

def frames (limit):
    names = []
    frame = gdb.newest_frame ()
    while frame is not None and len (names) < limit:
        name = frame.name () or "??"
        # Keep the call paths short: drop argument lists.
        cut = name.find ("(")
        names.append (name if cut < 0 else name[:cut])
        frame = frame.older ()
    return names

class Reporter (gdb.Breakpoint):
    listed = False
    last = None

    def __init__ (self, location, label, argument, depth = 14, marker = False):
        super ().__init__ (location, internal = False)
        self.label = label
        self.argument = argument
        self.depth = depth
        self.marker = marker

    def stop (self):
        thread = gdb.selected_thread ()
        # A name can match both the function and its PLT stub: report the call once.
        if self.marker and Reporter.last == (self.label, thread.num):
            return False
        Reporter.last = (self.label, thread.num)
        try:
            value = int (gdb.parse_and_eval (self.argument))
        except gdb.error:
            value = "?"
        print ("\n@@ %8.1f ms %s value=%s thread=%d lwp=%d name=%s"
               % ((time.monotonic () - started) * 1000.0, self.label, value, thread.num, thread.ptid[1], thread.name))
        if self.depth > 0:
            print ("@@   " + " <- ".join (frames (self.depth)))
        if self.label == "setLatencySamples" and value not in (0, "?") and not Reporter.listed:
            Reporter.listed = True
            print ("@@   threads now: " + ", ".join ("%d:%s" % (t.num, t.name) for t in gdb.selected_inferior ().threads ()))
        return False

# With CORVEL_GDB_ORDER=1 only the host's restart calls and the export's steps are watched,
# without call paths, so that their order is disturbed as little as possible.
order_only = os.environ.get ("CORVEL_GDB_ORDER") == "1"
full = 0 if order_only else 14

# System V: the first integer argument of a member function is in esi (this in rdi).
Reporter ("Steinberg::VST3PI::restartComponent", "hostRestartComponent", "$esi", depth = full)
if not order_only:
    Reporter ("juce::AudioProcessor::setLatencySamples", "setLatencySamples", "$esi")
    Reporter ("juce::JuceVST3EditController::audioProcessorChanged", "processorChanged", "0")
    Reporter ("juce::ComponentRestarter::handleAsyncUpdate", "restarterUpdate", "0")
    Reporter ("Steinberg::VST3PI::plugin_latency", "hostReadsLatency", "0", depth = 6)
    Reporter ("juce::JuceVST3Component::setActive", "setActive", "$esi & 0xff", depth = 5)
    Reporter ("Steinberg::VST3PI::deactivate", "hostDeactivate", "0", depth = 5)
    Reporter ("ARDOUR::Session::update_latency_compensation", "sessionLatencyUpdate", "0", depth = 6)

# Where the export stands, to place the calls above in time.
for location, label in (("ARDOUR::Session::pre_export", "export: prepare"),
                    ("ARDOUR::Session::start_audio_export", "export: start"),
                    ("ARDOUR::Session::finalize_audio_export", "export: finish"),
                    ("ARDOUR::Session::destroy", "session: destroy")):
    Reporter (location, label, "0", depth = 0, marker = True)
