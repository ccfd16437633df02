# Valdoranta CRM: `make` installs what is missing and builds everything into dist/;
# `make test` runs every test suite. See README.md.
SHELL := /bin/bash
.DEFAULT_GOAL := all

DIST    := dist
PAYLOAD := $(DIST)/payload
EXE     := $(DIST)/Valdoranta-0.16-Windows-x64.exe
DEPS_STAMP := build/.deps-ok

CRM_FILES := $(PAYLOAD)/Ver-demo.html $(PAYLOAD)/CRM-local.html
PAYLOAD_FILES := $(PAYLOAD)/Inicio.html $(CRM_FILES) $(PAYLOAD)/Valdoranta.ico

.PHONY: all deps build payload crm access icon installer test test-unit test-e2e test-firefox test-clock-sweep test-installer bench clean

all: deps build

deps: $(DEPS_STAMP)
$(DEPS_STAMP): scripts/install-deps.sh scripts/debian-packages.txt package-lock.json
	@scripts/install-deps.sh
	@mkdir -p build && touch $@

build: payload installer
payload: crm access icon

CRM_SOURCES := $(shell find payload/crm -type f ! -name '*.test.ts' ! -name '*.test.tsx' 2>/dev/null) \
               package-lock.json tsconfig.json
crm: $(CRM_FILES)
$(CRM_FILES) &: $(CRM_SOURCES) | $(DEPS_STAMP)
	@node payload/crm/editions/build.mjs

include payload/access/access.mk
include payload/icon/icon.mk
include installer/installer.mk

test: all
	@$(MAKE) --no-print-directory test-unit test-installer test-e2e test-firefox

test-unit: | $(DEPS_STAMP)
	@npx tsc --noEmit -p tsconfig.json
	@npx vitest run --config vitest.config.ts

test-e2e: payload | $(DEPS_STAMP)
	@npx vitest run --config vitest.e2e.config.ts

# The editions in a second engine (Debian's firefox-esr).
test-firefox: payload | $(DEPS_STAMP)
	@npx vitest run --config vitest.firefox.config.ts

# Both browser suites once per weekday and once at 23:30 in Lima (not part of `make test`).
test-clock-sweep: payload | $(DEPS_STAMP)
	@scripts/clock-sweep.sh

bench: all
	@node scripts/bench.mjs
	@$(MAKE) --no-print-directory installer-bench

clean:
	rm -rf build dist
