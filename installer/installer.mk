# The native Windows installer: `make installer` builds $(EXE) from $(PAYLOAD_FILES) and
# $(ICON_PNG); `make test-installer` runs the native tests, the fault sweep, the static
# checks of the exe and the end-to-end runs under Wine; `make installer-bench` compares it
# with a conventional installer of the same files.
#
# Before the real payload exists: `make test-installer INSTALLER_STANDIN=1` builds and
# tests against generated stand-in files under build/installer/standin/ (STANDIN_EXTRA=n
# lengthens one of them by n bytes; the benchmark uses it to choose the payload's size).

INST_DIR   := installer
INST_BUILD := build/installer
MINGW_CXX  := x86_64-w64-mingw32-g++
WINDRES    := x86_64-w64-mingw32-windres

ifeq ($(INSTALLER_STANDIN),1)
INSTALLER_PAYLOAD  := $(addprefix $(INST_BUILD)/standin/,Inicio.html Ver-demo.html CRM-local.html Valdoranta.ico)
INSTALLER_ICON_PNG := $(INST_BUILD)/standin/Valdoranta-192.png
STANDIN_EXTRA ?= 0
$(INSTALLER_PAYLOAD) $(INSTALLER_ICON_PNG) &: $(INST_DIR)/tools/standin.mjs
	@node $(INST_DIR)/tools/standin.mjs $(INST_BUILD)/standin $(STANDIN_EXTRA)
else
INSTALLER_PAYLOAD  := $(PAYLOAD_FILES)
INSTALLER_ICON_PNG := $(ICON_PNG)
endif

# --- the executable ---------------------------------------------------------------
INST_FLOW    := paths payload shortcut flow
INST_CXXFLAGS := -Oz -std=c++17 -ffreestanding -fno-exceptions -fno-rtti -fno-stack-protector \
                 -fno-tree-loop-distribute-patterns -fno-asynchronous-unwind-tables -fno-ident \
                 -mcmodel=small -malign-data=abi -flto -ffunction-sections -Wall -Wextra -Werror -Wstack-usage=4000
INST_LDFLAGS := -Oz -flto -fno-ident -nostdlib -nostartfiles -Wl,-e,InstallerEntry -Wl,--subsystem,windows:10.0 \
                -Wl,--major-os-version,10 -Wl,--minor-os-version,0 \
                -Wl,--dynamicbase,--nxcompat,--high-entropy-va -Wl,--no-insert-timestamp \
                -Wl,--gc-sections -Wl,--file-alignment,512 -Wl,-T,$(INST_DIR)/src/installer.ld -s
INST_LIBS    := -lkernel32 -luser32 -lole32 -lshell32
INST_HEADERS := $(wildcard $(INST_DIR)/src/*.h)
INST_OBJS    := $(patsubst %,$(INST_BUILD)/win32/%.o,$(INST_FLOW) sys_win32)

# The list of files the exe carries, rewritten only when it changes, so that switching
# between stand-in and real payload rebuilds the exe.
INST_SOURCES := $(INST_BUILD)/payload-sources.txt
$(INST_SOURCES): FORCE
	@mkdir -p $(@D)
	@printf '%s\n' $(abspath $(INSTALLER_PAYLOAD)) $(abspath $(INSTALLER_ICON_PNG)) > $@.new
	@cmp -s $@.new $@ && rm $@.new || mv $@.new $@
.PHONY: FORCE
FORCE:

$(INST_BUILD)/win32/%.o: $(INST_DIR)/src/%.cpp $(INST_HEADERS) $(INST_DIR)/installer.mk
	@mkdir -p $(@D)
	@$(MINGW_CXX) $(INST_CXXFLAGS) -c $< -o $@

$(INST_BUILD)/manifest.ok: $(INST_DIR)/resources/manifest.xml
	@mkdir -p $(@D)
	@xmllint --noout $<
	@touch $@

$(INST_BUILD)/icon-group.ico: $(INSTALLER_ICON_PNG) $(INST_DIR)/tools/icon-file.mjs $(INST_SOURCES)
	@mkdir -p $(@D)
	@node $(INST_DIR)/tools/icon-file.mjs $< $@

$(INST_BUILD)/installer.res: $(INST_DIR)/resources/installer.rc $(INST_DIR)/resources/manifest.xml \
                             $(INST_BUILD)/manifest.ok $(INST_BUILD)/icon-group.ico $(INSTALLER_PAYLOAD) $(INST_SOURCES)
	@$(WINDRES) -c 65001 -O res $(foreach i,0 1 2 3,-DPAYLOAD_$(i)='\"$(abspath $(word $(shell echo $$(($(i)+1))),$(INSTALLER_PAYLOAD)))\"') \
	  -DICON_FILE='\"$(abspath $(INST_BUILD)/icon-group.ico)\"' \
	  -DMANIFEST_FILE='\"$(abspath $(INST_DIR)/resources/manifest.xml)\"' $< $@

$(INST_BUILD)/rsrc.o: $(INST_BUILD)/installer.res $(INST_DIR)/tools/rsrc-link.mjs
	@node $(INST_DIR)/tools/rsrc-link.mjs $< $@

installer: $(EXE)
$(EXE): $(INST_OBJS) $(INST_BUILD)/rsrc.o $(INST_DIR)/src/installer.ld $(INST_DIR)/tools/pe-finish.mjs \
        $(INST_DIR)/installer.mk
	@mkdir -p $(@D)
	@$(MINGW_CXX) $(INST_LDFLAGS) -Wl,-Map,$(INST_BUILD)/linked.map $(INST_OBJS) $(INST_BUILD)/rsrc.o $(INST_LIBS) \
	  -o $(INST_BUILD)/linked.exe
	@node $(INST_DIR)/tools/pe-finish.mjs $(INST_BUILD)/linked.exe $(INST_BUILD)/linked.map $@
	@chmod +x $@
	@echo "built $@ ($$(stat -c %s $@) bytes)"

# --- native tests of the flow over the fake platform --------------------------------
NATIVE_CXX   := g++
NATIVE_FLAGS := -std=c++17 -g -O0 -fsanitize=address,undefined -fno-sanitize-recover=all \
                -Wall -Wextra -Werror -Wno-dangling-else
NATIVE_SUPPORT := $(patsubst %,$(INST_BUILD)/native/src/%.o,$(INST_FLOW)) \
                  $(patsubst %,$(INST_BUILD)/native/tests/%.o,fake_windows machine)
NATIVE_TESTS := flow sweep

$(INST_BUILD)/native/src/%.o: $(INST_DIR)/src/%.cpp $(INST_HEADERS)
	@mkdir -p $(@D)
	@$(NATIVE_CXX) $(NATIVE_FLAGS) -c $< -o $@
$(INST_BUILD)/native/tests/%.o: $(INST_DIR)/tests/%.cpp $(INST_HEADERS) $(wildcard $(INST_DIR)/tests/*.h)
	@mkdir -p $(@D)
	@$(NATIVE_CXX) $(NATIVE_FLAGS) -c $< -o $@
$(INST_BUILD)/native/%-tests: $(INST_BUILD)/native/tests/%.test.o $(NATIVE_SUPPORT)
	@$(NATIVE_CXX) $(NATIVE_FLAGS) $^ -lgtest -lgtest_main -pthread -o $@

.SECONDARY: $(NATIVE_SUPPORT) $(patsubst %,$(INST_BUILD)/native/tests/%.test.o,$(NATIVE_TESTS))

.PHONY: test-installer-native test-installer-static test-installer-wine
test-installer-native: $(patsubst %,$(INST_BUILD)/native/%-tests,$(NATIVE_TESTS))
	@$(INST_BUILD)/native/flow-tests --gtest_brief=1
	@$(INST_BUILD)/native/sweep-tests --gtest_brief=1

# --- static checks of the exe and end-to-end runs under Wine ------------------------
ROBOT := $(INST_BUILD)/robot.exe
$(ROBOT): $(INST_DIR)/e2e/robot.cpp
	@mkdir -p $(@D)
	@$(MINGW_CXX) -Os -std=c++17 -municode -mconsole -static -Wall -Wextra -Werror $< -luser32 -o $@

# A second build from scratch in its own folder, compared byte for byte with the first.
INST_REPRO := $(INST_BUILD)/repro
$(INST_REPRO)/Valdoranta-0.16-Windows-x64.exe: $(EXE)
	@rm -rf $(INST_REPRO)
	@$(MAKE) --no-print-directory -s $(abspath $@) INST_BUILD=$(INST_REPRO)/build EXE=$(abspath $@) >/dev/null

test-installer-static: $(EXE) $(INST_REPRO)/Valdoranta-0.16-Windows-x64.exe
	@node $(INST_DIR)/e2e/static-checks.test.mjs $(EXE) $(INST_SOURCES) $(INST_REPRO)/Valdoranta-0.16-Windows-x64.exe

test-installer-wine: $(EXE) $(ROBOT)
	@node $(INST_DIR)/e2e/wine-e2e.test.mjs $(EXE) $(ROBOT)

test-installer:
	@$(MAKE) --no-print-directory -j4 $(EXE) $(ROBOT) $(patsubst %,$(INST_BUILD)/native/%-tests,$(NATIVE_TESTS))
	@$(MAKE) --no-print-directory test-installer-native test-installer-static test-installer-wine

installer-bench: $(EXE) $(ROBOT)
	@node $(INST_DIR)/bench/bench.mjs $(EXE) $(INST_SOURCES) $(ROBOT)
