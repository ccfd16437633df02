# Access page: rebuilt on every `make access`, since the office origins come from the environment
# (VALDORANTA_OFFICE_PROD, VALDORANTA_OFFICE_TEST). The build step leaves the file and its date
# untouched when nothing changed, so what depends on it is only remade after a real change.
ACCESS_SOURCES := payload/access/build.mjs payload/access/Inicio.template.html payload/access/hero.svg \
                  payload/icon/Valdoranta.svg package.json

.PHONY: access access-settings
access: $(PAYLOAD)/Inicio.html
$(PAYLOAD)/Inicio.html: $(ACCESS_SOURCES) access-settings | $(DEPS_STAMP)
	@node payload/access/build.mjs $@
