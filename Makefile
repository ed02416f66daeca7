# Two entry points: `make run` plays the game, `make test` runs every test.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps configure build run test bench assets clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# A window when a display is available; otherwise 60 s of virtual time headless,
# leaving screenshots and a report in out/.
run: build
	@if [ -n "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then \
		$(BUILD)/mirel; \
	else \
		mkdir -p out && $(BUILD)/mirel --headless --seconds 60 --data-dir out/data \
			--screenshot-every 5 out/shots --screenshot out/last.png --report out/report.json \
			&& echo "headless run done: see out/"; \
	fi

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $$(find $(BUILD)/bench -type f -name '*_bench' -perm -u+x | sort); do echo "== $$b"; $$b; done

# Regenerates the committed art, fonts and sounds (needs the generators' Debian packages).
assets:
	@bash assets/generate.sh

clean:
	rm -rf $(BUILD) out
